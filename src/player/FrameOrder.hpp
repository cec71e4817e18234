#pragma once
// The order of one frame. Player::tick runs these phases in this order and a test pins it.
//
//  1. input       the platform's events become this frame's input
//  2. ui_events   presses, clicks (listeners in the order added), drags, wheel, keys, typing; the
//                 overlay first, and only the overlay while it takes all input
//  3. frame_steps every live controller's per-frame step, in creation order
//  4. tasks       delayed tasks whose wait in frame time is over
//  5. handovers   the platform services' own steps (an ad network's due answers and the ads on
//                 the screen), then calls handed over from other threads
//  6. layout      height fitters, then scroll views clamp their content and sync their bars
//  7. end         queued destructions, then a requested screen load: the old screen ends, the
//                 survivors stay, the new screen is built, every new controller's on-load runs,
//                 duplicates removed, then every new controller's on-create
//  8. render      by the platform, only if the look revision moved

namespace player {

enum class FramePhase { input, ui_events, frame_steps, tasks, handovers, layout, end, render };

}  // namespace player
