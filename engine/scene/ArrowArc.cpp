/*
 * Builds a bent arrow as rows of vertices and draws them as triangles. The mesh holds the tube's
 * rings from the stop end back to the start, then the bottom end, then the top end; an end takes
 * three rows with a head and one without. buildList rebuilds the mesh when its size does not fit
 * and then finds each part by row number, so buildMesh and buildList have to agree on row order
 * and on the angles kept free for heads. A shape change empties the mesh, which forces the next
 * drawing to rebuild it.
 */
#include "engine/scene/ArrowArc.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

namespace {

// A point of the arc's centre line, at an angle in radians.
Vector3f arcPoint(float radius, float angle)
{
    // The minus sign makes angles grow from +X towards -Y: radius 0.5 at a quarter turn gives (0,
    // -0.5, 0).
    return { radius * std::cos(angle), -radius * std::sin(angle), 0 };
}

// The angular room of a head on the arc, in degrees.
float headRoom(ArrowHeadStackingStyle style, float headHeight, float arcRadius)
{
    // The head is straight, so the angle comes from its length along the tangent. A head 0.5 high
    // on an arc of radius 0.5 takes 45 degrees when included and about 26.6 when centred; a
    // stacked one takes none.
    switch (style) {
    case ArrowHeadStackingStyle::Centered:
        return std::atan(headHeight * 0.5f / arcRadius) * (360 / twoPi);
    case ArrowHeadStackingStyle::Included:
        return std::atan(headHeight / arcRadius) * (360 / twoPi);
    default:
        return 0;
    }
}

} // namespace

ArrowArc::ArrowArc(tk::Component* owner) : ArrowBase(owner)
{
    // Stacks divide the arc's length here, so they decide how round the bend looks: 16 over a full
    // turn are steps of 22.5 degrees.
    setStacks(16);
}

const tk::ClassInfo& ArrowArc::staticClassInfo()
{
    using C = ArrowArc;
    // The lambda lets the shared head properties and the arc's own be joined in one list before
    // the constant is initialised.
    static const tk::ClassInfo info = [] {
        auto properties = headProperties<C>();
        properties.insert(properties.end(), {
            tk::property<C>("ArcRadius", &C::arcRadius, &C::setArcRadius),
            tk::property<C>("StartAngle", &C::startAngle, &C::setStartAngle),
            tk::property<C>("StopAngle", &C::stopAngle, &C::setStopAngle),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, arrowArcPartNames())
                .defaultValue(ArrowArcParts { ArrowArcPart::Arc, ArrowArcPart::TopArrow }),
        });
        return tk::ClassInfo("TGLArrowArc", &CylinderBase::staticClassInfo(), std::move(properties),
            ownedFactoryOf<C>());
    }();
    return info;
}

void ArrowArc::structureChanged()
{
    // An empty mesh can't match the row count buildList expects, which is at least two, so the
    // next drawing rebuilds it.
    m_mesh.clear();
    ArrowBase::structureChanged();
}

void ArrowArc::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const ArrowArc*>(&source)) {
        m_arcRadius = other->m_arcRadius;
        m_startAngle = other->m_startAngle;
        m_stopAngle = other->m_stopAngle;
        m_parts = other->m_parts;
        copyHeads(*other);
    }
    ArrowBase::assign(source);
    // The fields above were written without their setters, so the cached mesh has to be dropped
    // here, once the base class has copied its share as well.
    structureChanged();
}

void ArrowArc::buildMesh()
{
    const int slices = this->slices();
    const int stacks = this->stacks();
    const bool arc = m_parts.contains(ArrowArcPart::Arc);
    const bool bottomHead = m_parts.contains(ArrowArcPart::BottomArrow);
    const bool topHead = m_parts.contains(ArrowArcPart::TopArrow);
    const float toRadians = degreesToRadians;
    // Ring angles run k = slices down to 0, so that the first and last vertex coincide.
    const auto ringAngle = [&](int k) {
        // With 16 slices k runs from 22.5 degrees at 16 to 382.5 at 0, the same place one turn on.
        // Two vertices are kept there because their texture coordinates differ, 1 and 0.
        return (static_cast<float>(slices) + 1 - static_cast<float>(k)) * twoPi / static_cast<float>(slices);
    };
    const auto texV = [&](int k) { return static_cast<float>(k) / static_cast<float>(slices); };
    const auto newRow = [&] { return std::vector<Vertex>(static_cast<std::size_t>(slices) + 1); };

    const float tb = bottomHead ? headRoom(headStackingStyle(), bottomArrowHeadHeight(), m_arcRadius) : 0;
    const float tt = topHead ? headRoom(headStackingStyle(), topArrowHeadHeight(), m_arcRadius) : 0;
    const auto tubeVertex = [&](float theta, float r, int k) {
        const float phi = ringAngle(k);
        // Distance from the Z axis: the arc's radius plus the tube's reach in the arc's plane. Arc
        // radius 0.5 and r = 0.1 give 0.6 on the outside of the bend and 0.4 on the inside.
        const float d = r * std::cos(phi) + m_arcRadius;
        return Vector3f { std::cos(theta) * d, -std::sin(theta) * d, r * std::sin(phi) };
    };

    Mesh mesh;
    if (arc) {
        const float a = m_startAngle + tb;
        // The tube gives up the heads' room at both ends. From 0 to 360 degrees with an included
        // top head taking 45, 16 stacks share 315 degrees, about 19.7 each, held in radians.
        const float step = twoPi * ((m_stopAngle - tt - a) / 360) / static_cast<float>(stacks);
        mesh.resize(static_cast<std::size_t>(stacks) + 1);
        // Row stacks lies at the start angle and row 0 at the stop end. So u is 1 at the start,
        // where the radius is the bottom one, and falls to 0 at the top radius.
        for (int j = stacks; j >= 0; --j) {
            const float theta = a * toRadians + static_cast<float>(stacks - j) * step;
            const float u = static_cast<float>(j) / static_cast<float>(stacks);
            const float r = topRadius() + (bottomRadius() - topRadius()) * u;
            std::vector<Vertex>& ring = mesh[static_cast<std::size_t>(j)];
            ring = newRow();
            for (int k = slices; k >= 0; --k) {
                const float phi = ringAngle(k);
                Vertex& v = ring[static_cast<std::size_t>(k)];
                v.position = tubeVertex(theta, r, k);
                v.normal = { std::cos(phi) * std::cos(theta), -std::cos(phi) * std::sin(theta), std::sin(phi) };
                v.tangent = crossProduct(Vector3f::zAxis(), radialOf(v.position));
                v.binormal = crossProduct(v.normal, v.tangent);
                v.texCoord = { u, texV(k) };
            }
        }
    }

    // One end: a head (base, wall and apex rows) or a disk closing the tube.
    const auto addEnd = [&](bool head, bool top) {
        if (head) {
            const float theta = (top ? m_stopAngle - tt : m_startAngle + tb) * toRadians;
            const float rho = top ? topArrowHeadRadius() : bottomArrowHeadRadius();
            const float h = top ? topArrowHeadHeight() : bottomArrowHeadHeight();
            const Vector3f end = arcPoint(m_arcRadius, theta);
            // Points along the tangent towards smaller angles. The top apex goes the other way: at
            // angle 0 on radius 0.5, a height of 0.5 puts it at (0.5, -0.5, 0).
            const Vector3f back { std::sin(theta), std::cos(theta), 0 };
            const Vector3f apexPosition = top ? end - back * h : end + back * h;
            std::vector<Vertex> base = newRow();
            std::vector<Vertex> wall = newRow();
            std::vector<Vertex> apex = newRow();
            for (int k = slices; k >= 0; --k) {
                const float phi = ringAngle(k);
                const std::size_t i = static_cast<std::size_t>(k);
                const Vector3f position = tubeVertex(theta, rho, k);
                const Vector3f radial = radialOf(position);
                base[i].position = position;
                base[i].normal = top ? crossProduct(Vector3f::zAxis(), radial) : crossProduct(radial, Vector3f::zAxis());
                base[i].tangent = radial;
                base[i].binormal = Vector3f::zAxis();
                base[i].texCoord = { top ? 0.0f : 1.0f, texV(k) };
                // The wall repeats the base ring's positions because the rim needs two normals,
                // one for the flat base and one for the slope.
                wall[i].position = position;
                // Runs along the slope towards growing angles at both heads. Crossed with the
                // binormal, which follows the ring, it gives a normal that leans out of the cone.
                wall[i].tangent = top ? normalized(apexPosition - position) : normalized(position - apexPosition);
                wall[i].binormal = { -std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi), std::cos(phi) };
                wall[i].normal = crossProduct(wall[i].binormal, wall[i].tangent);
                wall[i].texCoord = { top ? 1.0f : 0.0f, texV(k) };
                // The apex is a whole row of vertices at one point, so that each side of the cone
                // keeps its own normal there.
                apex[i] = wall[i];
                apex[i].position = apexPosition;
                apex[i].texCoord = { top ? 0.0f : 1.0f, texV(k) };
            }
            mesh.push_back(std::move(base));
            mesh.push_back(std::move(wall));
            mesh.push_back(std::move(apex));
        } else {
            // Without a head no room was taken off, so the disk sits exactly where the tube ends.
            const float theta = (top ? m_stopAngle : m_startAngle) * toRadians;
            const float r = top ? topRadius() : bottomRadius();
            std::vector<Vertex> row = newRow();
            for (int k = slices; k >= 0; --k) {
                Vertex& v = row[static_cast<std::size_t>(k)];
                v.position = tubeVertex(theta, r, k);
                const Vector3f radial = radialOf(v.position);
                v.normal = top ? crossProduct(radial, Vector3f::zAxis()) : crossProduct(Vector3f::zAxis(), radial);
                v.tangent = radial;
                v.binormal = top ? -Vector3f::zAxis() : Vector3f::zAxis();
                v.texCoord = { top ? 1.0f : 0.0f, texV(k) };
            }
            mesh.push_back(std::move(row));
        }
    };
    // Bottom before top: buildList counts on this order to find the rows.
    addEnd(bottomHead, false);
    addEnd(topHead, true);
    m_mesh = std::move(mesh);
}

void ArrowArc::buildList(RenderContextInfo& rci)
{
    const int slices = this->slices();
    const int stacks = this->stacks();
    const bool arc = m_parts.contains(ArrowArcPart::Arc);
    const bool bottomHead = m_parts.contains(ArrowArcPart::BottomArrow);
    const bool topHead = m_parts.contains(ArrowArcPart::TopArrow);
    const std::size_t tubeRows = arc ? static_cast<std::size_t>(stacks) + 1 : 0;
    const std::size_t rowCount = tubeRows + (bottomHead ? 3 : 1) + (topHead ? 3 : 1);
    // The size test also guards front(), which is read only when rows exist. It can't tell a lone
    // bottom head from a lone top head, as both give the same count; that case rests on
    // structureChanged having emptied the mesh.
    if (m_mesh.size() != rowCount || m_mesh.front().size() != static_cast<std::size_t>(slices) + 1)
        buildMesh();

    EntryPoints& gl = currentGl();
    const auto at = [&](std::size_t row, int k) -> const Vertex& { return m_mesh[row][static_cast<std::size_t>(k)]; };

    if (arc) {
        MeshVertexSender sender(gl, rci);
        gl.begin(GL_TRIANGLES);
        for (int j = stacks - 1; j >= 0; --j) {
            const std::size_t row = static_cast<std::size_t>(j);
            for (int k = slices - 1; k >= 0; --k) {
                // Two triangles per cell, sharing the edge from (row, k + 1) to (row + 1, k) and
                // both wound counter-clockwise seen from outside.
                sender.send(at(row, k));
                sender.send(at(row, k + 1));
                sender.send(at(row + 1, k));
                sender.send(at(row + 1, k + 1));
                sender.send(at(row + 1, k));
                sender.send(at(row, k + 1));
            }
        }
        gl.end();
    }

    // Must be the same angles as in buildMesh, or the fan's centre would leave the plane of its
    // ring.
    const float tb = bottomHead ? headRoom(headStackingStyle(), bottomArrowHeadHeight(), m_arcRadius) : 0;
    const float tt = topHead ? headRoom(headStackingStyle(), topArrowHeadHeight(), m_arcRadius) : 0;
    const auto drawEnd = [&](std::size_t first, bool head, bool top) {
        MeshVertexSender sender(gl, rci);
        // Centred on the end of the tube: where a head's base sits, or the arc's own end.
        const float angle = head ? (top ? m_stopAngle - tt : m_startAngle + tb) : (top ? m_stopAngle : m_startAngle);
        // Borrows the normal and the other attributes from the ring; just the position and texture
        // coordinate are its own.
        Vertex centre = at(first, 0);
        centre.position = arcPoint(m_arcRadius, angle * degreesToRadians);
        centre.texCoord = head == top ? Vector2f { 1, 1 } : Vector2f { 0, 0 };
        gl.begin(GL_TRIANGLE_FAN);
        sender.send(centre);
        // The order sets the facing. The top disk and the bottom head's base look towards growing
        // angles and run k downwards; the bottom disk and the top head's base look the other way.
        if (head != top)
            for (int k = slices; k >= 0; --k)
                sender.send(at(first, k));
        else
            for (int k = 0; k <= slices; ++k)
                sender.send(at(first, k));
        gl.end();
        // A plain end has one row, so first + 1 would belong to the other end or lie past the
        // mesh.
        if (!head)
            return;
        // The cone between the base ring and the apex.
        const std::size_t wall = first + 1;
        const std::size_t apex = first + 2;
        // Row a is the one at the larger angle, the apex on top and the wall below, so the cone is
        // wound like the tube. One triangle of each pair has two corners at the apex and covers no
        // area.
        const std::size_t a = top ? apex : wall;
        const std::size_t b = top ? wall : apex;
        gl.begin(GL_TRIANGLES);
        for (int k = slices - 1; k >= 0; --k) {
            sender.send(at(a, k));
            sender.send(at(a, k + 1));
            sender.send(at(b, k));
            sender.send(at(b, k + 1));
            sender.send(at(b, k));
            sender.send(at(a, k + 1));
        }
        gl.end();
    };
    drawEnd(tubeRows, bottomHead, false);
    // With the default parts and 16 stacks the tube fills rows 0 to 16, the bottom disk is row 17
    // and the top head starts at 18.
    drawEnd(tubeRows + (bottomHead ? 3 : 1), topHead, true);
}

} // namespace engine
