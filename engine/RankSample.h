// Where a key image stands among a key's images, estimated from every
// step-th image in key order: what Find Percentage answers (a list's scroll
// bar) at a cost that does not grow with the file. Built in one pass over
// the key's images; an estimate is within half a step of the true rank of
// the images the sample was built from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RankSample {
public:
    // The sample keeps between kSize and 2 * kSize images.
    static constexpr uint32_t kSize = 1024;

    // Restarts the sample; images follow in key order.
    void Clear();
    void Add(const uint8_t* image, uint16_t length);

    // The images below `image` (byte order, a shorter prefix first) and the
    // images added.
    uint32_t Below(const uint8_t* image, uint16_t length) const;
    uint32_t Count() const { return count_; }
    // One image in `Step()` is kept; 1 means the sample is exact.
    uint32_t Step() const { return step_; }

private:
    std::vector<std::string> images_;  // ranks 0, step, 2 * step, ...
    uint32_t step_ = 1;
    uint32_t count_ = 0;
};

} // namespace engine
