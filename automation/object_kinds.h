#pragma once

namespace automation {

// Makes every object kind of the game known by name before any instance
// exists, so a script can count a kind that is not on screen yet.
void registerObjectKinds();

}  // namespace automation
