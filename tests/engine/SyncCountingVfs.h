#pragma once
// Counts every sync SQLite asks of a file while it lives: it stands in as the default file
// layer, forwarding everything to the real one, so the store under test is opened as usual.
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tests {

class SyncCountingVfs {
public:
    SyncCountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        shim_ = *real_;
        shim_.zName = "gatefall-sync-counting";
        shim_.xOpen = Open;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~SyncCountingVfs() {
        sqlite3_vfs_unregister(&shim_);
        sqlite3_vfs_register(real_, 1);
    }
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    static int Syncs() { return syncs_; }

private:
    // The real layer's file, with only its sync method swapped for one that counts. The real
    // layer has a method table per kind of file; each gets its counting twin.
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int opened = real_->xOpen(real_, name, file, flags, outFlags);
        if (opened != SQLITE_OK || !file->pMethods) return opened;
        for (Kind& kind : kinds_) {
            if (!kind.real) {
                kind.real = file->pMethods;
                kind.counting = *kind.real;
                kind.counting.xSync = &Sync;
            }
            if (kind.real == file->pMethods) {
                file->pMethods = &kind.counting;
                return opened;
            }
        }
        ADD_FAILURE() << "more kinds of file than the counter knows: their syncs are not counted";
        return opened;
    }
    static int Sync(sqlite3_file* file, int flags) {
        ++syncs_;
        for (const Kind& kind : kinds_)
            if (&kind.counting == file->pMethods) return kind.real->xSync(file, flags);
        return SQLITE_IOERR_FSYNC;
    }

    struct Kind {  // zeroed: a static
        const sqlite3_io_methods* real;
        sqlite3_io_methods counting;
    };
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs shim_{};
    static inline Kind kinds_[8];
    static inline int syncs_ = 0;
};

}  // namespace tests
