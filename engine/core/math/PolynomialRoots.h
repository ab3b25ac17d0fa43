#pragma once
// The real roots of a polynomial of degree at most 4, held in place: solving one needs no
// memory from the heap, so a ray cast per pixel allocates nothing. Reads like a short
// array (size, indexing, iteration) and passes as a std::span<const double>.

#include <array>
#include <cstddef>
#include <initializer_list>

namespace engine {

class PolynomialRoots {
public:
    static constexpr std::size_t capacity = 4;

    constexpr PolynomialRoots() = default;
    constexpr PolynomialRoots(std::initializer_list<double> roots)
    {
        for (const double root : roots)
            add(root);
    }

    // Appends a root. The solvers never find more than `capacity`; any further one is
    // dropped rather than written past the end.
    constexpr void add(double root)
    {
        if (m_count < capacity)
            m_roots[m_count++] = root;
    }
    // Appends every root of `more`.
    constexpr void addAll(const PolynomialRoots& more)
    {
        for (const double root : more)
            add(root);
    }

    constexpr std::size_t size() const { return m_count; }
    constexpr bool empty() const { return m_count == 0; }
    constexpr double operator[](std::size_t i) const { return m_roots[i]; }
    constexpr double& operator[](std::size_t i) { return m_roots[i]; }
    constexpr const double* data() const { return m_roots.data(); }
    constexpr double* data() { return m_roots.data(); }
    constexpr const double* begin() const { return m_roots.data(); }
    constexpr const double* end() const { return m_roots.data() + m_count; }
    constexpr double* begin() { return m_roots.data(); }
    constexpr double* end() { return m_roots.data() + m_count; }

private:
    std::array<double, capacity> m_roots {};
    std::size_t m_count { 0 };
};

} // namespace engine
