// SdlCanvas's changed areas: what each call can touch, which calls changed
// since the last frame, and the frame drawn again only there.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_canvas_helpers.h"

namespace platform {

namespace {

// The whole output pixels `area` reaches into, and `pad` more on every side
// for the filtering of a picture placed between pixels.
SDL_Rect pixelsOf(const SDL_FRect& area, int pad) {
  const int left = static_cast<int>(std::floor(area.x)) - pad;
  const int top = static_cast<int>(std::floor(area.y)) - pad;
  const int right = static_cast<int>(std::ceil(area.x + area.w)) + pad;
  const int bottom = static_cast<int>(std::ceil(area.y + area.h)) + pad;
  return {left, top, right - left, bottom - top};
}

// The box around `area` turned by `degrees` either way about `pivot`.
SDL_FRect turnedBox(const SDL_FRect& area, SDL_FPoint pivot, double degrees) {
  float left = pivot.x, top = pivot.y, right = pivot.x, bottom = pivot.y;
  for (const double way : {1.0, -1.0}) {
    const double turn = way * degrees * std::numbers::pi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    for (const float cx : {area.x, area.x + area.w}) {
      for (const float cy : {area.y, area.y + area.h}) {
        const double dx = cx - pivot.x, dy = cy - pivot.y;
        const auto px = static_cast<float>(pivot.x + dx * c - dy * s);
        const auto py = static_cast<float>(pivot.y + dx * s + dy * c);
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace

// Calls that match keep their footprints; every other call's old and new
// footprints have changed. Lists of one length are matched call by call, else
// by their common start and end, all between them changed.
void SdlCanvas::findChanges(ChangedAreas& changes) {
  changes.clear();
  const auto& now = recording_.commands();
  const std::size_t count = now.size(), before = last_.commands().size();
  makeArtFor(now);
  footprints_.resize(count);
  auto same = [&](std::size_t i, std::size_t j) {
    if (!DrawList::sameCall(recording_, i, last_, j)) return false;
    footprints_[i] = lastFootprints_[j];
    return true;
  };
  auto changed = [&](std::size_t i) {
    footprints_[i] = footprintOf(now[i]);
    changes.add(footprints_[i].box);
  };
  if (count == before) {
    for (std::size_t i = 0; i < count; ++i) {
      if (same(i, i)) continue;
      changes.add(lastFootprints_[i].box);
      changed(i);
    }
    return;
  }
  const std::size_t shorter = std::min(count, before);
  std::size_t head = 0, tail = 0;
  while (head < shorter && same(head, head)) ++head;
  while (tail < shorter - head && same(count - 1 - tail, before - 1 - tail)) ++tail;
  for (std::size_t j = head; j < before - tail; ++j) changes.add(lastFootprints_[j].box);
  for (std::size_t i = head; i < count - tail; ++i) changed(i);
}

void SdlCanvas::widenForWholeCalls(ChangedAreas& changes) const {
  for (bool grew = true; grew;) {
    grew = false;
    for (const Footprint& f : footprints_) {
      if (f.whole && changes.touches(f.box) && !changes.contains(f.box)) {
        changes.add(f.box);
        grew = true;
      }
    }
  }
}

void SdlCanvas::drawRecordedWithin(ChangedAreas& changes) {
  widenForWholeCalls(changes);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  changes.clipTo({0, 0, width, height});
  ++stats_.partFrames;
  const auto& calls = recording_.commands();
  for (const SDL_Rect& area : changes.areas()) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
    beginClipping(area);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (SDL_HasIntersection(&footprints_[i].box, &area)) draw(calls[i]);
    }
  }
  endClipping();
}

void SdlCanvas::lastCallsTouching(const SDL_Rect& area, DrawList& into) const {
  for (std::size_t i = 0; i < lastFootprints_.size(); ++i) {
    if (SDL_HasIntersection(&lastFootprints_[i].box, &area)) into.copyCall(last_, i);
  }
}

// What a call can touch, cut to its region: a stage call that reaches past
// the stage's edge changes nothing in the bands.
SdlCanvas::Footprint SdlCanvas::footprintOf(const DrawList::Command& c) {
  Footprint f = uncutFootprintOf(c);
  f.box = intersectionOf(f.box, regionArea(c.region));
  return f;
}

SdlCanvas::Footprint SdlCanvas::uncutFootprintOf(const DrawList::Command& c) {
  const auto& v = c.values;
  switch (c.op) {
    case DrawList::Op::Sprite:
      return spriteFootprint(c);
    case DrawList::Op::Text:
      return textFootprint(c);
    case DrawList::Op::Ellipse:
    case DrawList::Op::Gauge:
    case DrawList::Op::Rect:
      break;
  }
  return {pixelsOf(logicalBox(v[0], v[1], v[2], v[3]), 1), false};
}

SdlCanvas::Footprint SdlCanvas::spriteFootprint(const DrawList::Command& c) {
  const auto& v = c.values;
  const SpriteFrame* picture = frameFor(c.id, c.frame);
  if (!picture || !picture->texture || v[2] <= 0 || v[3] == 0 || v[4] == 0) return {};
  const SDL_FRect dst = spriteDestination(c.id, v[0], v[1], v[3], v[4]);
  const bool oneToOne = static_cast<int>(dst.w) == picture->pictureWidth &&
                        static_cast<int>(dst.h) == picture->pictureHeight;
  return {pixelsOf(dst, 1), !oneToOne};
}

SdlCanvas::Footprint SdlCanvas::textFootprint(const DrawList::Command& c) {
  const TextCache::Entry* rendered = renderedText(recording_.textOf(c), c.id);
  if (!rendered) return {};
  const auto& v = c.values;
  const SDL_FRect dst = textDestination(*rendered, v[0], v[1], c.align);
  if (v[2] == 0) return {pixelsOf(dst, 1), false};
  const SDL_FPoint pivot{dst.x + anchorOf(*rendered, c.align), dst.y};
  return {pixelsOf(turnedBox(dst, pivot, v[2]), 2), false};
}

}  // namespace platform
