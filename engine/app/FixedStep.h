#pragma once

/// \file
/// FixedStep, the main loop's pacing.

#include <SFML/System/Time.hpp>

/// The main loop's pacing: a fixed step of 1/60 second, at most one step per pass, and the
/// surplus dropped when a pass runs late.
struct FixedStep {
    /// The longest step takeStep gives, in seconds: 1/60.
    static constexpr float maxDt = 0.016666668f;

    /// What to sleep before polling: a tenth of what remains while under 0.9 of a step.
    sf::Time sleepBeforePass() const {
        if (accumulator < step * 0.9f)
            return (step - accumulator) * 0.1f;
        return sf::Time::Zero;
    }
    /// A step is due once the accumulator is strictly greater than the step.
    bool stepDue() const { return accumulator > step; }
    /// Starts a step: the accumulator drops to zero, whatever piled up beyond one step. Gives
    /// the step's length in seconds, at most maxDt.
    float takeStep() {
        float dt = step.asSeconds();
        if (dt > maxDt)
            dt = maxDt;
        accumulator = sf::Time::Zero;
        return dt;
    }
    /// Adds the time a pass took to the accumulator.
    void addElapsed(sf::Time elapsed) { accumulator += elapsed; }

    sf::Time step = sf::seconds(maxDt); ///< 16666 microseconds
    /// The time piled up since the last step was taken.
    sf::Time accumulator = sf::Time::Zero;
};
