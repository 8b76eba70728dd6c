#pragma once
#include <string>

namespace engine {

// SDL's video and events with its font and image libraries, for as long as this lives.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // False, with the reason in Error(), when SDL video does not start (no display).
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
