#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Typed key/value preferences (string, int, float) kept in an SQLite file.
// Writes are pending until Save() commits them in one transaction; reads see pending writes.
// A store that is dropped without Save() loses its pending writes.
class Preferences {
public:
    virtual ~Preferences() = default;

    // Opens or creates the store at `file`, creating its folders. A file that is not a readable
    // store is renamed aside (file + ".bad-<UTC time>"), reported, and an empty store starts.
    // An empty path gives an in-memory store.
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
    // As Open, but a store that another process holds (a second copy of the game) is not
    // opened: null, and `heldByAnother` says so.
    static std::unique_ptr<Preferences> OpenOwn(const std::filesystem::path& file, std::string& heldByAnother);
    // The player's store: prefs.sqlite3 in the data folder.
    static std::filesystem::path DefaultFile();

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // A getter of one kind does not read an entry of another kind: it returns the default.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // The keys of every entry, pending writes and deletions included.
    virtual std::vector<std::string> Keys() const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // False (and reported) when the changes could not be written; they stay pending for the next Save().
    // Inside a SaveBatch on this store it only notes that a save is due.
    bool Save();

    // Folds the write-ahead log back into the store file and syncs it, retrying a save that
    // failed first. A sync stalls on a phone's flash, so no save does this: the game calls it
    // where a stall is not seen (a pause, the home screen). False (and reported) when it failed.
    virtual bool Checkpoint() { return true; }
    // How many saves could not be written since the store opened (a full disk): their changes
    // are kept in memory and go with the next save that can be written; the game tells the player.
    virtual int FailedSaves() const { return 0; }

    // Saves asked for while a batch is open are made once, when the outermost batch on the
    // store closes: a burst of writes in one handler (a gate adding thousands of humans) is
    // one commit instead of one per write. Batches nest.
    class SaveBatch {
    public:
        explicit SaveBatch(Preferences& store = Current());
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        Preferences& store_;
    };

    // The store the running game uses. Until one is installed, an in-memory store;
    // installing null brings back a fresh in-memory store. A world that saved checkpoints the
    // installed store when it pauses (StepSaveBatch). Main thread only.
    static Preferences& Current();
    static void Install(std::unique_ptr<Preferences> store);

protected:
    // Writes every pending change in one transaction.
    virtual bool Commit() = 0;

private:
    int openBatches_ = 0;
    bool saveDue_ = false;
};

}  // namespace engine
