#pragma once

/// \file
/// GBatch, the renderer's batch of triangles.

#include <cstddef>
#include <iterator>
#include <vector>

#include "render/GVertex.h"

/// The renderer's batch of triangles, kept as it is uploaded. A rectangle, which every element
/// emits as two triangles whose second starts with the first's first and last corners, is kept
/// as its four corners and drawn with a static index buffer; any other triangle as its three.
/// Batched vertices carry no normal: they are kept without one.
/// Cleared, never shrunk: a warm frame allocates nothing.
class GBatch {
public:
    /// Consecutive quads or consecutive single triangles, in the order they were emitted.
    struct Run {
        bool quads;              ///< quads of four corners, or single triangles of three
        std::size_t firstVertex; ///< the index of the run's first corner in vertices()
        std::size_t count;       ///< quads or triangles
    };

    /// Reads the batch's triangles in emission order, each as its three corners.
    class Iterator {
    public:
        /// What the standard library asks of a forward iterator: it reads GTriangle values.
        ///@{
        using iterator_category = std::forward_iterator_tag;
        using value_type = GTriangle;
        using difference_type = std::ptrdiff_t;
        using pointer = const GTriangle*;
        using reference = GTriangle;
        ///@}

        /// Stands at item of run (the second triangle of a quad when second is set).
        Iterator(const GBatch& batch, std::size_t run, std::size_t item, bool second)
            : owner(&batch), runIndex(run), itemIndex(item), secondHalf(second) {}
        /// The triangle it stands at, made anew from the corners.
        GTriangle operator*() const;
        /// Moves to the next triangle.
        Iterator& operator++();
        /// Whether the two stand at the same triangle.
        bool operator==(const Iterator& other) const {
            return runIndex == other.runIndex && itemIndex == other.itemIndex &&
                   secondHalf == other.secondHalf;
        }
        /// Whether the two stand at different triangles.
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        const GBatch* owner; ///< not owned
        std::size_t runIndex;
        std::size_t itemIndex;
        bool secondHalf; ///< the second triangle of a quad
    };

    /// Adds a triangle. One that starts with the first and last corners of the single triangle
    /// before it, bit for bit, makes the two a quad.
    void add(const GVertex (&corners)[3]);
    /// A rectangle's four corners: the triangles (0, 1, 2) and (0, 2, 3), as if added so.
    void addQuad(const GBatchVertex (&corners)[4]);
    /// Empties the batch and keeps its memory.
    void clear();
    /// Whether the batch holds no triangle.
    bool empty() const { return triangleCount == 0; }
    /// Triangles, as emitted (a quad counts two).
    std::size_t size() const { return triangleCount; }
    /// Triangle i in emission order; a blank triangle past the end.
    GTriangle operator[](std::size_t i) const;
    /// The last triangle emitted.
    GTriangle back() const { return (*this)[triangleCount - 1]; }
    /// At the first triangle in emission order.
    Iterator begin() const { return Iterator(*this, 0, 0, false); }
    /// Past the last triangle.
    Iterator end() const { return Iterator(*this, runList.size(), 0, false); }
    /// A copy of every triangle, in emission order.
    std::vector<GTriangle> triangles() const { return std::vector<GTriangle>(begin(), end()); }

    /// What is uploaded: the corners of the runs, one after the other.
    const std::vector<GBatchVertex>& vertices() const { return corners; }
    /// How it is drawn: each run with one draw call, in emission order.
    const std::vector<Run>& runs() const { return runList; }
    /// The indices of quad q, relative to its first corner: the two triangles as emitted.
    static constexpr unsigned quadCorners[6] = {0, 1, 2, 0, 2, 3};

private:
    /// Triangle item of the run (the second of a quad when second is set).
    GTriangle triangleOf(const Run& run, std::size_t item, bool second) const;

    std::vector<GBatchVertex> corners;
    std::vector<Run> runList;
    std::size_t triangleCount = 0;
};
