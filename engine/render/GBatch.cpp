/*
 * Builds and reads the renderer's triangle batch. add and addQuad append corners and extend the
 * last run when it is of the same kind, or open a new one, so that runs alternate between quads
 * and single triangles. operator[] and the iterator rebuild triangles from the stored corners
 * through triangleOf; a quad's corners are read through quadCorners. clear keeps the vectors'
 * capacity.
 */
#include "render/GBatch.h"

#include <cstring>

namespace {

// Bit for bit: a shared corner must give the driver exactly the vertex the element emitted.
bool sameVertex(const GBatchVertex& a, const GBatchVertex& b) {
    return std::memcmp(&a, &b, sizeof(GBatchVertex)) == 0;
}

} // namespace

void GBatch::add(const GVertex (&emitted)[3]) {
    ++triangleCount;
    const GBatchVertex t[3] = {GBatchVertex(emitted[0]), GBatchVertex(emitted[1]),
                               GBatchVertex(emitted[2])};
    // The second half of a rectangle: the last triangle was a single one, and this one starts
    // with its first and last corners.
    if (!runList.empty() && !runList.back().quads &&
        sameVertex(t[0], corners[corners.size() - 3]) && sameVertex(t[1], corners.back())) {
        // The single triangle's three corners stay in place and the new third corner becomes the
        // fourth: ABC then ACD gives A B C D, read back as (A, B, C) and (A, C, D).
        const std::size_t first = corners.size() - 3;
        corners.push_back(t[2]);
        // The single triangle leaves its run; a run left empty goes, so that a quad run just
        // before it can take the new quad.
        if (--runList.back().count == 0)
            runList.pop_back();
        if (!runList.empty() && runList.back().quads)
            ++runList.back().count;
        else
            runList.push_back(Run{true, first, 1});
        return;
    }
    corners.insert(corners.end(), std::begin(t), std::end(t));
    if (!runList.empty() && !runList.back().quads)
        ++runList.back().count;
    else
        runList.push_back(Run{false, corners.size() - 3, 1});
}

void GBatch::addQuad(const GBatchVertex (&quad)[4]) {
    triangleCount += 2;
    if (!runList.empty() && runList.back().quads)
        ++runList.back().count;
    else
        runList.push_back(Run{true, corners.size(), 1});
    corners.insert(corners.end(), std::begin(quad), std::end(quad));
}

void GBatch::clear() {
    corners.clear();
    runList.clear();
    triangleCount = 0;
}

GTriangle GBatch::triangleOf(const Run& run, std::size_t item, bool second) const {
    GTriangle triangle;
    if (run.quads) {
        // A quad item starts 4 corners per item into its run; its second triangle takes
        // quadCorners 3 to 5, the corners 0, 2 and 3.
        const GBatchVertex* quad = &corners[run.firstVertex + 4 * item];
        for (int k = 0; k < 3; ++k)
            triangle.vertices[k] = GVertex(quad[quadCorners[(second ? 3 : 0) + k]]);
    } else {
        const GBatchVertex* single = &corners[run.firstVertex + 3 * item];
        for (int k = 0; k < 3; ++k)
            triangle.vertices[k] = GVertex(single[k]);
    }
    return triangle;
}

GTriangle GBatch::operator[](std::size_t i) const {
    for (const Run& run : runList) {
        // With runs of 2 quads then 3 singles, i = 5 passes the 4 quad triangles and becomes
        // single triangle 1.
        const std::size_t triangles = run.quads ? 2 * run.count : run.count;
        if (i < triangles)
            return run.quads ? triangleOf(run, i / 2, i % 2 == 1) : triangleOf(run, i, false);
        i -= triangles;
    }
    return GTriangle{};
}

GTriangle GBatch::Iterator::operator*() const {
    return owner->triangleOf(owner->runList[runIndex], itemIndex, secondHalf);
}

GBatch::Iterator& GBatch::Iterator::operator++() {
    const Run& run = owner->runList[runIndex];
    if (run.quads && !secondHalf) {
        secondHalf = true;
        return *this;
    }
    secondHalf = false;
    // Past a run's last item the iterator moves to the next run's first; past the last run it
    // equals end().
    if (++itemIndex == run.count) {
        itemIndex = 0;
        ++runIndex;
    }
    return *this;
}
