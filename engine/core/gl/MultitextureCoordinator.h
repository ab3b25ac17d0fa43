#pragma once

#include "engine/core/gl/GlTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class EntryPoints;
class StateCache;

// Which texture units receive texture coordinates, coordinate generation and texture enables.
enum class MapTexCoordMode { Undefined, Null, Main, Dual, Second, Arbitrary };

// Sends texture coordinates, coordinate generation, texture enables and texture-coordinate
// arrays to the texture units the current material uses, so that geometry code need not know
// them. The material chooses the mapping once; each call then goes through one indirect call
// into a routine made for that mapping, with no test per call.
//
// Routines that select a server unit (coordinate generation, enables) leave the last unit they
// selected active; the client-array routines of the second-unit and dual mappings give client
// unit 0 back, those of an arbitrary mapping leave its last unit selected.
class MultitextureCoordinator {
public:
    MultitextureCoordinator(EntryPoints& gl, StateCache& states);
    MultitextureCoordinator(const MultitextureCoordinator&) = delete;
    MultitextureCoordinator& operator=(const MultitextureCoordinator&) = delete;

    MapTexCoordMode mapTexCoordMode() const { return m_mode; }
    bool secondTextureUnitForbidden() const { return m_secondTextureUnitForbidden; }

    void mapTexCoordToNull();
    void mapTexCoordToMain();
    // While the second unit is forbidden these two act as the null and the main mapping.
    void mapTexCoordToSecond();
    void mapTexCoordToDual();
    // Units as GL_TEXTURE0 + i; GL_TEXTURE1 is left out while the second unit is forbidden.
    void mapTexCoordToArbitrary(const std::vector<GLenum>& units);
    // Bits 0 to 7 stand for units 0 to 7.
    void mapTexCoordToArbitrary(std::uint32_t bitWiseUnits);
    void mapTexCoordToArbitraryAdd(std::uint32_t bitWiseUnits);
    // The units fed now (or, inside an update bracket, by the pending mapping) as bits.
    std::uint32_t bitWiseMapping() const;

    // Mapping changes inside a bracket take effect once, at its outermost end.
    void beginUpdate();
    void endUpdate();
    void pushState();
    void popState();

    void forbidSecondTextureUnit() { m_secondTextureUnitForbidden = true; }
    void allowSecondTextureUnit() { m_secondTextureUnitForbidden = false; }

    void texCoord2f(GLfloat s, GLfloat t) { m_routines->texCoord2f(*this, s, t); }
    void texCoord2fv(const GLfloat* v) { m_routines->texCoord2fv(*this, v); }
    void texCoord3f(GLfloat s, GLfloat t, GLfloat r) { m_routines->texCoord3f(*this, s, t, r); }
    void texCoord3fv(const GLfloat* v) { m_routines->texCoord3fv(*this, v); }
    void texCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) { m_routines->texCoord4f(*this, s, t, r, q); }
    void texCoord4fv(const GLfloat* v) { m_routines->texCoord4fv(*this, v); }
    void texGenf(GLenum coord, GLenum name, GLfloat value) { m_routines->texGenf(*this, coord, name, value); }
    void texGenfv(GLenum coord, GLenum name, const GLfloat* values) { m_routines->texGenfv(*this, coord, name, values); }
    void texGeni(GLenum coord, GLenum name, GLint value) { m_routines->texGeni(*this, coord, name, value); }
    void texGeniv(GLenum coord, GLenum name, const GLint* values) { m_routines->texGeniv(*this, coord, name, values); }
    void texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
    {
        m_routines->texCoordPointer(*this, size, type, stride, pointer);
    }
    void enableClientState(GLenum array) { m_routines->enableClientState(*this, array); }
    void disableClientState(GLenum array) { m_routines->disableClientState(*this, array); }
    void enable(GLenum cap) { m_routines->enable(*this, cap); }
    void disable(GLenum cap) { m_routines->disable(*this, cap); }

    // The routines of one mapping.
    struct Routines {
        void (*texCoord2f)(MultitextureCoordinator&, GLfloat, GLfloat);
        void (*texCoord2fv)(MultitextureCoordinator&, const GLfloat*);
        void (*texCoord3f)(MultitextureCoordinator&, GLfloat, GLfloat, GLfloat);
        void (*texCoord3fv)(MultitextureCoordinator&, const GLfloat*);
        void (*texCoord4f)(MultitextureCoordinator&, GLfloat, GLfloat, GLfloat, GLfloat);
        void (*texCoord4fv)(MultitextureCoordinator&, const GLfloat*);
        void (*texGenf)(MultitextureCoordinator&, GLenum, GLenum, GLfloat);
        void (*texGenfv)(MultitextureCoordinator&, GLenum, GLenum, const GLfloat*);
        void (*texGeni)(MultitextureCoordinator&, GLenum, GLenum, GLint);
        void (*texGeniv)(MultitextureCoordinator&, GLenum, GLenum, const GLint*);
        void (*texCoordPointer)(MultitextureCoordinator&, GLint, GLenum, GLsizei, const void*);
        void (*enableClientState)(MultitextureCoordinator&, GLenum);
        void (*disableClientState)(MultitextureCoordinator&, GLenum);
        void (*enable)(MultitextureCoordinator&, GLenum);
        void (*disable)(MultitextureCoordinator&, GLenum);
    };

    EntryPoints& gl() { return m_gl; }
    StateCache& states() { return m_states; }
    const std::vector<GLenum>& arbitraryUnits() const { return m_units; }

private:
    void requireMultitexture() const;
    void switchTo(MapTexCoordMode mode);
    void apply(MapTexCoordMode mode);

    EntryPoints& m_gl;
    StateCache& m_states;
    const Routines* m_routines { nullptr };
    MapTexCoordMode m_mode { MapTexCoordMode::Undefined };
    MapTexCoordMode m_pendingMode { MapTexCoordMode::Undefined };
    int m_updateDepth { 0 };
    bool m_secondTextureUnitForbidden { false };
    std::vector<MapTexCoordMode> m_stateStack;
    std::vector<GLenum> m_units;
};

} // namespace engine
