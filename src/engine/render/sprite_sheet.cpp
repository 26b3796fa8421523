/*
 * Finds a sprite's animations and works out the frame to show from the game clock. Play stores a
 * start time, and CurrentFrame counts the steps since then.
 */
#include "engine/render/sprite_sheet.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/resources.h"

namespace sb {

const SpriteSheet::Clip* SpriteSheet::FindClip(std::string_view clipName) const {
    const auto found = std::ranges::find(clips, clipName, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

void SpritePlayer::SetSprite(std::string_view name) {
    sheet_ = name.empty() ? nullptr : Resources::Get().LoadSprite(name);
    // The clip belongs to the former sheet.
    clip_ = nullptr;
}

void SpritePlayer::Play(std::string_view clip, int startFrame) {
    const SpriteSheet::Clip* found = sheet_ ? sheet_->FindClip(clip) : nullptr;
    if (!found) return;
    clip_ = found;
    // Starting at frame 3 with 10 a second sets the start 0.3 seconds back.
    startedAt_ = Time::GameTime() - startFrame / double{found->fps};
}

void SpritePlayer::Play(int clipIndex) {
    if (sheet_ && clipIndex >= 0 && std::cmp_less(clipIndex, sheet_->clips.size())) Play(sheet_->clips[clipIndex].name);
}

const SpriteSheet::Frame* SpritePlayer::CurrentFrame() const {
    if (!sheet_) return nullptr;
    if (!clip_) return &sheet_->frames.front();
    // The small addition keeps a step that rounding left just short of a whole number from showing
    // the frame before.
    const auto step = static_cast<std::int64_t>((Time::GameTime() - startedAt_) * clip_->fps + 1e-6);
    return &sheet_->frames[clip_->first +
                           (clip_->loops ? step % clip_->count : std::min<std::int64_t>(step, clip_->count - 1))];
}

}  // namespace sb
