#pragma once

#include <string>

class ButtonHook;
class GButton;

// Picks the form of makeButton that takes an absolute position and size.
struct AbsolutePlacement {};
constexpr AbsolutePlacement absolutePlacement{};

// Builds the game's labelled button: a face in (r, g, b) / 1.5, a highlight panel that lights
// from (r, g, b) / 3 to (r, g, b) / 2 under the pointer, and a centred label in (r, g, b). The
// button is laid out against the renderer at once; position and size are fractions of its size
// (negative: that one stays absolute). The caller adds the button to a layer list and owns it;
// the highlight and the label are deleted with the button.
GButton* makeButton(float relX, float relY, float relW, float relH, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id);
// The same button at an absolute position and size, not laid out against the renderer.
GButton* makeButton(AbsolutePlacement, float x, float y, float w, float h, const std::string& label,
                    float r, float g, float b, ButtonHook* hook, int id);
