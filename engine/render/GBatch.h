#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "render/GVertex.h"

// The renderer's batch of triangles, kept as it is uploaded. A rectangle, which every element
// emits as two triangles whose second starts with the first's first and last corners, is kept
// as its four corners and drawn with a static index buffer; any other triangle as its three.
// Batched vertices carry no normal: they are kept without one.
// Cleared, never shrunk: a warm frame allocates nothing.
class GBatch {
public:
    // Consecutive quads or consecutive single triangles, in the order they were emitted.
    struct Run {
        bool quads;
        std::size_t firstVertex;
        std::size_t count; // quads or triangles
    };

    // Reads the batch's triangles in emission order, each as its three corners.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GTriangle;
        using difference_type = std::ptrdiff_t;
        using pointer = const GTriangle*;
        using reference = GTriangle;

        Iterator(const GBatch& batch, std::size_t run, std::size_t item, bool second)
            : owner(&batch), runIndex(run), itemIndex(item), secondHalf(second) {}
        GTriangle operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const {
            return runIndex == other.runIndex && itemIndex == other.itemIndex &&
                   secondHalf == other.secondHalf;
        }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        const GBatch* owner; // not owned
        std::size_t runIndex;
        std::size_t itemIndex;
        bool secondHalf; // the second triangle of a quad
    };

    void add(const GVertex (&corners)[3]);
    // A rectangle's four corners: the triangles (0, 1, 2) and (0, 2, 3), as if added so.
    void addQuad(const GBatchVertex (&corners)[4]);
    void clear();
    bool empty() const { return triangleCount == 0; }
    // Triangles, as emitted (a quad counts two).
    std::size_t size() const { return triangleCount; }
    GTriangle operator[](std::size_t i) const;
    GTriangle back() const { return (*this)[triangleCount - 1]; }
    Iterator begin() const { return Iterator(*this, 0, 0, false); }
    Iterator end() const { return Iterator(*this, runList.size(), 0, false); }
    std::vector<GTriangle> triangles() const { return std::vector<GTriangle>(begin(), end()); }

    // What is uploaded and how it is drawn.
    const std::vector<GBatchVertex>& vertices() const { return corners; }
    const std::vector<Run>& runs() const { return runList; }
    // The indices of quad q, relative to its first corner: the two triangles as emitted.
    static constexpr unsigned quadCorners[6] = {0, 1, 2, 0, 2, 3};

private:
    GTriangle triangleOf(const Run& run, std::size_t item, bool second) const;

    std::vector<GBatchVertex> corners;
    std::vector<Run> runList;
    std::size_t triangleCount = 0;
};
