/*
 * Holds four independent effect components, each driven by its object's appearance or drawing.
 * Bloom works out its whole look from the time since it appeared, while Burst and Aftermath only
 * note or schedule their work in OnEnable and do it later. Ribbon keeps no state between frames
 * and rebuilds its band from the emitter's current particles.
 */
#include "gameplay/effects/flourish.h"

#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/particle_emitter.h"
#include "engine/resources.h"
#include "gameplay/effects/spoof.h"

namespace sb {

Bloom::Bloom(AnimatedSprite& picture, const Motion& motion)
    : picture_(picture), motion_(motion), fullAlpha_(picture.color.a) {}

void Bloom::OnEnable() {
    appearedAt_ = Time::GameTime();
    // Sets the opening look at once, so that a reused object does not keep the look its last run
    // ended with.
    Show();
}

void Bloom::Update() {
    Show();
}

void Bloom::Show() {
    // Below 0 during the delay, 1 at the end and above 1 afterwards. With a delay of 0.1 and 0.25
    // seconds, it is 0.5 at 0.225.
    const float progress = (static_cast<float>(Time::GameTime() - appearedAt_) - motion_.delay) / motion_.seconds;
    const float opened = Evaluate(motion_.ease, progress);
    Object().SetLocalScale(Vec3(glm::mix(motion_.fromScale, motion_.toScale, opened)));
    Object().SetLocalRotation(AngleAxis(motion_.turn * opened, kUp));
    // With fadeFrom at 0.5 the picture stays full until halfway and has half its alpha at 0.75.
    // fadeFrom must be below 1, or this divides by zero.
    picture_->color.a = progress < 0 ? 0 : fullAlpha_ * Clamp01((1 - progress) / (1 - motion_.fadeFrom));

    const SpriteSheet* sheet = picture_->Sheet();
    if (!motion_.stretchesClip || !sheet || sheet->clips.empty()) return;
    const SpriteSheet::Clip& clip = sheet->clips.front();
    // Of 8 frames, an opening of 0.5 shows frame 4. A full opening would give 8, hence the clamp
    // to 7.
    picture_->Play(clip.name, glm::clamp(static_cast<int>(opened * static_cast<float>(clip.count)), 0, clip.count - 1));
}

void Burst::Update() {
    if (std::exchange(isDue_, false)) Object().Get<ParticleEmitter>()->Play();
}

Aftermath::Aftermath(std::string_view spoofPath) : spoof_(Resources::Get().LoadTemplate(spoofPath)) {}

void Aftermath::OnEnable() {
    // Not from inside the pool's own call: the effect must be fully out of it first.
    After(0, [this] {
        Pool* pool = Object().GetInParents<Pool>();
        // Looked up only now, when the object is in place. Setup gets the pool so that the spoof
        // can return itself to it.
        if (pool && spoof_) pool->Spawn(*spoof_, Object().Position()).Get<KySpoof>()->Setup(*pool);
    });
}

Ribbon::Ribbon(const ParticleEmitter& emitter, std::string_view sprite, float width, Color color, int drawDepth)
    : emitter_(emitter), sheet_(Resources::Get().LoadSprite(sprite)), width_(width), color_(color) {
    depth = drawDepth;
}

void Ribbon::Draw(DrawContext& context) const {
    const std::vector<Particle>& points = emitter_->particles;
    if (!sheet_ || points.size() < 2) return;
    const Rect& uv = sheet_->frames.front().uv;
    const PackedColor packed = Pack(color_.Faded(context.alpha), true);
    const float halfWidth = width_ / 2 * context.view.screenUnitsPerWorldUnit;

    // The band's two edges at a point, square to the line between its neighbours.
    const auto edgesAt = [&](std::size_t i) {
        // Reaches two points to either side, less at the ends: of 10 points, the first uses 0 and
        // 2, the last 7 and 9. The test for i < 2 keeps the unsigned index from wrapping round.
        const Vec3 along = points[std::min(i + 2, points.size() - 1)].position - points[i < 2 ? 0 : i - 2].position;
        const Vec2 tangent = Normalized(Vec3(context.view.Vector(along), 0));
        const Vec2 across = Vec2(-tangent.y, tangent.x) * halfWidth;
        const Vec2 middle = context.view.Point(points[i].position);
        return std::pair(Vertex{middle + across, uv.At({0.5f, 0}), packed},
                         Vertex{middle - across, uv.At({0.5f, 1}), packed});
    };
    auto last = edgesAt(0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto next = edgesAt(i);
        // Each quad begins with the edge on which the previous one ended, so the band has no gaps
        // at its bends.
        context.vertices.insert(context.vertices.end(), {last.first, next.first, next.second, last.second});
        last = next;
    }
    context.SubmitQuads(*sheet_->texture);
}

}  // namespace sb
