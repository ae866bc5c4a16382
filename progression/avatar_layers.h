#pragma once

namespace progression {

// The static avatar from back to front: the body (layer 0), the face, then the
// eyes, mouth and pendant, and the hair over all of them.
inline constexpr int kFaceLayer = -1;
inline constexpr int kFeatureLayer = -2;
inline constexpr int kHairLayer = -3;

}  // namespace progression
