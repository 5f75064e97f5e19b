/*
 * Cuts a list of textured triangles down to the parts inside a rectangle, changing the list in
 * place. Each vertex carries bits for the sides it lies beyond, and clip_triangles reads them to
 * drop a triangle, keep it or cut it at one side. A cut interpolates new vertices along the
 * crossed edges and sets their bits afresh, so the same triangle can be looked at again until no
 * bit is left.
 */
#include "skin/texture_clip.h"

#include <utility>

std::int64_t mul_div_64(std::int64_t a, std::int64_t b, std::int64_t c) { return a * b / c; }

// A vertex exactly on a side gets no bit, so one that was cut to that side counts as inside it and
// is not cut there again.
void outcode(const RECT& clip, TexVertex& vertex)
{
    int code = 0;
    if (vertex.x < clip.left)
        code |= outcode_left;
    if (vertex.x > clip.right)
        code |= outcode_right;
    if (vertex.y < clip.top)
        code |= outcode_top;
    if (vertex.y > clip.bottom)
        code |= outcode_bottom;
    vertex.outcode = code;
}

namespace {

// Between from and to, so it fits where they do.
std::int32_t interpolate(std::int32_t from, std::int32_t to, std::int64_t done, std::int64_t whole)
{
    // whole must not be 0; it is not for an edge that crosses the side. From 100 to 40 with done 3
    // of 8: 3 * -60 / 8 truncates to -22, giving 78.
    return static_cast<std::int32_t>(from + mul_div_64(done, std::int64_t{to} - from, whole));
}

} // namespace

void clip_at_x(TexVertex& out, const TexVertex& p, const TexVertex& q, std::int32_t c)
{
    const std::int64_t done = std::int64_t{c} - p.x;
    const std::int64_t whole = std::int64_t{q.x} - p.x;
    // Starts with outcode 0 whatever p had, so the caller must run outcode on the result.
    TexVertex point;
    point.x = c;
    point.y = interpolate(p.y, q.y, done, whole);
    point.u = interpolate(p.u, q.u, done, whole);
    point.v = interpolate(p.v, q.v, done, whole);
    out = point;
}

void clip_at_y(TexVertex& out, const TexVertex& p, const TexVertex& q, std::int32_t c)
{
    const std::int64_t done = std::int64_t{c} - p.y;
    const std::int64_t whole = std::int64_t{q.y} - p.y;
    TexVertex point;
    point.x = interpolate(p.x, q.x, done, whole);
    point.y = c;
    point.u = interpolate(p.u, q.u, done, whole);
    point.v = interpolate(p.v, q.v, done, whole);
    out = point;
}

void clip_at(TexVertex& out, const TexVertex& p, const TexVertex& q, int axis, std::int32_t c)
{
    if (axis == 0)
        clip_at_x(out, p, q, c);
    else
        clip_at_y(out, p, q, c);
}

bool clip_triangle_at_plane(const RECT& clip, int plane, int axis, std::int32_t coordinate, TexVertex* triangle,
                            TexVertex* free_slot)
{
    int outside_count = 0;
    int outside = 0;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        if (triangle[i].outcode & plane) {
            ++outside_count;
            outside = i;
        } else {
            inside = i;
        }
    }
    if (outside_count == 2) {
        // Both outer vertices slide along their edges to the inner one.
        for (int i = 0; i < 3; ++i) {
            if (i == inside)
                continue;
            clip_at(triangle[i], triangle[i], triangle[inside], axis, coordinate);
            outcode(clip, triangle[i]);
        }
        return false;
    }
    // One vertex beyond the side: the part inside is a quadrilateral, cut
    // into the triangle kept here and one more.
    const TexVertex next = triangle[(outside + 1) % 3];
    const TexVertex after = triangle[(outside + 2) % 3];
    TexVertex first;
    TexVertex second;
    clip_at(first, triangle[outside], next, axis, coordinate);
    clip_at(second, triangle[outside], after, axis, coordinate);
    outcode(clip, first);
    outcode(clip, second);
    // The pieces are first, next, after and second, first, after: they share the edge from first
    // to after and keep the winding.
    triangle[outside] = first;
    free_slot[0] = second;
    free_slot[1] = first;
    free_slot[2] = after;
    return true;
}

int clip_triangles(const RECT& clip, TexVertex* list, int count)
{
    struct Side {
        int plane;
        int axis;
        std::int32_t coordinate;
    };
    const Side sides[] = {{outcode_left, 0, clip.left},
                          {outcode_right, 0, clip.right},
                          {outcode_top, 1, clip.top},
                          {outcode_bottom, 1, clip.bottom}};
    int at = 0;
    while (at < count) {
        TexVertex* triangle = list + at;
        const int all = triangle[0].outcode & triangle[1].outcode & triangle[2].outcode;
        const int any = triangle[0].outcode | triangle[1].outcode | triangle[2].outcode;
        if (all != 0) {
            // Wholly beyond one side: the last triangle takes its place.
            count -= 3;
            // The last triangle is copied onto itself here, which ends the loop; otherwise the one
            // moved in is examined next, as at stays.
            for (int i = 0; i < 3; ++i)
                triangle[i] = list[count + i];
            continue;
        }
        if (any == 0) {
            at += 3;
            continue;
        }
        // One side a pass, since a cut makes any stale. With outcodes 1, 0 and 4, any is 5: the
        // left side is cut now, the top on a later pass if still crossed.
        for (const Side& side : sides) {
            if (any & side.plane) {
                if (clip_triangle_at_plane(clip, side.plane, side.axis, side.coordinate, triangle, list + count))
                    count += 3;
                break;
            }
        }
    }
    return count;
}
