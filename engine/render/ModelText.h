#pragma once

/// \file
/// parseModelText, the reading of a model file's text.

#include <cstddef>
#include <string>
#include <vector>

#include "render/GVertex.h"

/// The triangles of a model file's text. Lines of one character and lines that start with "#" are
/// skipped; every other line is cut at blanks into numbers (atof: text that is no number gives 0).
/// All numbers, in order, make vertices of ten (position x y z, texture u v layer, colour r g b
/// a), the vertices make triangles of three, and each vertex gets its triangle's face normal. An
/// unfinished vertex, and one or two vertices left over, are dropped. numbersRead receives the
/// count of numbers read.
std::vector<GTriangle> parseModelText(const std::string& text, std::size_t& numbersRead);
