#include "engine/RankSample.h"

#include <algorithm>

namespace engine {

void RankSample::Clear() {
    images_.clear();
    step_ = 1;
    count_ = 0;
}

void RankSample::Add(const uint8_t* image, uint16_t length) {
    if (count_ % step_ == 0) {
        if (images_.size() == 2 * kSize) {
            // Every other image goes: the kept ones stand at ranks of twice the step.
            for (size_t i = 0; i < kSize; ++i)
                images_[i] = std::move(images_[2 * i]);
            images_.resize(kSize);
            step_ *= 2;
        }
        images_.emplace_back(reinterpret_cast<const char*>(image), length);
    }
    ++count_;
}

uint32_t RankSample::Below(const uint8_t* image, uint16_t length) const {
    const std::string_view probe(reinterpret_cast<const char*>(image), length);
    const auto kept = uint32_t(std::lower_bound(images_.begin(), images_.end(), probe,
                                                [](const std::string& a, std::string_view b) { return a < b; }) -
                               images_.begin());
    if (kept == 0 || step_ == 1)
        return kept;
    // Between the last kept image below (rank (kept - 1) * step) and the next.
    const uint32_t estimate = (kept - 1) * step_ + (step_ + 1) / 2;
    return std::min(estimate, count_);
}

} // namespace engine
