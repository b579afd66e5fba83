#pragma once

/// \file
/// makeButton, which builds the labelled button of the game and the tour.

#include <string>

class ButtonHook;
class GButton;

/// Picks the form of makeButton that takes an absolute position and size.
struct AbsolutePlacement {};
/// The value that picks the absolute form: makeButton(absolutePlacement, x, y, w, h, ...).
constexpr AbsolutePlacement absolutePlacement{};

/// Builds the game's labelled button: a face in (r, g, b) / 1.5, a highlight panel that lights
/// from (r, g, b) / 3 to (r, g, b) / 2 under the pointer, and a centred label in (r, g, b). The
/// button is laid out against the renderer at once, and again at every layout while the renderer
/// holds it (a screen entered, the window resized); position and size are fractions of the
/// renderer's size (negative: that one is not laid out, and keeps the element's default until the
/// caller sets it). The caller adds the button to a layer list and owns it; the highlight and the
/// label are adopted children, deleted with the button. A click calls the hook's buttonPressed
/// with id.
GButton* makeButton(float relX, float relY, float relW, float relH, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id);
/// The same button at an absolute position and size, not laid out against the renderer.
GButton* makeButton(AbsolutePlacement, float x, float y, float w, float h, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id);
