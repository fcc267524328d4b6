/*
 * Holds at most one staged apply, tagged with its link and profile. Staging for another pair
 * replaces it, and a commit copies just the parts that are present before the area is emptied.
 */
#include "staging_area.h"

#include <algorithm>

#include "messages.h"

namespace talvern::emulator {

void StagingArea::StageBlock(LinkId link, uint8_t profile, std::span<const uint8_t> block) {
    staged_ = Staged{link, profile, std::vector<uint8_t>(block.begin(), block.end()), std::nullopt};
}

void StagingArea::StageIndex(LinkId link, uint8_t profile, std::span<const uint8_t> index) {
    // What another link staged, or the same link for another profile, is dropped here, so an index
    // never joins a foreign block.
    if (!staged_ || staged_->link != link || staged_->profile != profile)
        staged_ = Staged{link, profile, std::nullopt, std::nullopt};
    // A short index is padded with zeros and a long one is cut to the array's size.
    std::array<uint8_t, kMacroIndexSize> bytes{};
    std::copy_n(index.begin(), std::min(index.size(), bytes.size()), bytes.begin());
    staged_->index = bytes;
}

uint8_t StagingArea::PartsOf(LinkId link, uint8_t profile) const {
    if (!staged_ || staged_->link != link || staged_->profile != profile) return 0;
    return static_cast<uint8_t>((staged_->block ? kStagedBlock : 0) | (staged_->index ? kStagedIndex : 0));
}

void StagingArea::CommitInto(KeyboardMemory& memory) {
    if (!staged_) return;
    ProfileMemory& profile = memory.profiles[staged_->profile];
    if (staged_->block) profile.macro_block = *staged_->block;
    if (staged_->index) profile.macro_index = *staged_->index;
    staged_.reset();
}

void StagingArea::DiscardOf(LinkId link) {
    if (HeldBy(link)) staged_.reset();
}

}  // namespace talvern::emulator
