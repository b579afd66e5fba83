#pragma once

/// \file
/// LoopProbe, a harness's view of the main loop's steps, and loopProbe.

/// Watches the main loop's steps from outside the game, for a measuring harness. The game never
/// sets one and behaves and prints the same with or without it.
class LoopProbe {
public:
    virtual ~LoopProbe() = default;
    /// Just before the step's update.
    virtual void stepBegun() = 0;
    /// Just after the renderer has drawn the step's frame, before it is presented.
    virtual void frameDrawn() = 0;
    /// Just after the step's frame has been presented.
    virtual void stepEnded() = 0;
};

/// Null unless a harness has set it before the main loop starts.
extern LoopProbe* loopProbe; ///< not owned
