/*
 * Pins down the conventions and the numeric behaviour of the matrix functions. Vectors are rows
 * multiplied from the left, so row w holds the translation and the left factor of a product acts
 * first. Exact comparison is used where small integers or powers of two leave nothing to round,
 * isNear where sines, roots or divisions do round, and sameFloat where the rounding itself is
 * under test. Random cases draw from generators with fixed seeds, each local to its test, so the
 * tests do not depend on the order they run in.
 */
#include "engine/core/math/MatrixGeometry.h"

#include "MathExpectations.h"

#include "engine/core/math/VectorGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace engine {
namespace {

// Takes the generator by reference, so that successive calls go on through its sequence and give
// different matrices; a copy would repeat the same one.
Matrix4f randomMatrix(std::mt19937& random)
{
    std::uniform_real_distribution<float> value(-4, 4);
    Matrix4f m;
    for (std::size_t i = 0; i < 16; ++i)
        m[i / 4][i % 4] = value(random);
    return m;
}

TEST(MatrixGeometryTest, RotationSensesUnderRowVectors)
{
    // A unit input vector picks out one row of the rotation, so each case reads that row directly.
    // The axis-angle builder turns the opposite way from the X and Z builders: about z, the same
    // quarter turn sends x to -y instead of y.
    const struct {
        const char* name;
        Matrix4f rotation;
        Vector4f input;
        Vector4f expected;
    } cases[] = {
        {"z, counter-clockwise", createRotationMatrixZ(halfPi), {1, 0, 0, 0}, {0, 1, 0, 0}},
        {"x, counter-clockwise", createRotationMatrixX(halfPi), {0, 1, 0, 0}, {0, 0, 1, 0}},
        {"y from sin/cos", createRotationMatrixY(1, 0), {0, 0, 1, 0}, {1, 0, 0, 0}},
        {"axis-angle about z, clockwise", createAxisAngleRotationMatrix({0, 0, 1}, halfPi), {1, 0, 0, 0}, {0, -1, 0, 0}},
        {"axis-angle normalises its axis", createAxisAngleRotationMatrix({0, 0, 5}, halfPi), {1, 0, 0, 0}, {0, -1, 0, 0}},
        {"axis-angle about x, clockwise", createAxisAngleRotationMatrix({1, 0, 0}, halfPi), {0, 1, 0, 1}, {0, 0, -1, 1}},
    };
    // The cosine of the float nearest a right angle is not exactly 0, hence a tolerance here.
    for (const auto& c : cases)
        EXPECT_TRUE(isNear(transformVector(c.input, c.rotation), c.expected)) << c.name;
}

TEST(MatrixGeometryTest, BuildersAndTransforms)
{
    // The translation is not scaled because the scale acts first: 1 * 2 + 1 = 3 in x, while the
    // reverse order would give (1 + 1) * 2 = 4.
    const Matrix4f scaleThenMove =
        multiplyMatrices(createScaleMatrix({2, 3, 4}), createTranslationMatrix(Vector3f{1, 1, 1}));
    EXPECT_EQ(transformVector({1, 1, 1, 1}, scaleThenMove), (Vector4f{3, 4, 5, 1}));
    // A direction is not moved.
    EXPECT_EQ(transformVector({1, 1, 1, 0}, scaleThenMove), (Vector4f{2, 3, 4, 0}));
    // The point form reads the point's three components and nothing after them: this point
    // ends its block, so a wider read shows under the address sanitizer.
    const auto lastPoint = std::make_unique<Vector3f>(Vector3f{1, 1, 1});
    EXPECT_EQ(transformPoint(*lastPoint, scaleThenMove), (Vector3f{3, 4, 5}));
    // The 9s in the fourth components must not reach the result, nor may the 0 in the next check:
    // row w of a translation ends in 1 whatever the vector's own w.
    EXPECT_EQ(createScaleAndTranslationMatrix({2, 3, 4, 9}, {1, 1, 1, 9}), scaleThenMove);
    EXPECT_EQ(createTranslationMatrix(Vector4f{1, 2, 3, 0}).w, (Vector4f{1, 2, 3, 1}));
    EXPECT_EQ(extractAffineMatrix(scaleThenMove), (Matrix3f{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}));
}

TEST(MatrixGeometryTest, ProductAppliesTheLeftMatrixFirstAndMayOverwriteAnOperand)
{
    const Matrix4f rotate = createRotationMatrixZ(halfPi);
    const Matrix4f move = createTranslationMatrix(Vector3f{10, 0, 0});
    // Turning first takes (1, 0, 0) to (0, 1, 0) and then to (10, 1, 0). Moving first gives (11,
    // 0, 0), which turns into (0, 11, 0).
    EXPECT_TRUE(isNear(transformVector({1, 0, 0, 1}, multiplyMatrices(rotate, move)), {10, 1, 0, 1}));
    EXPECT_TRUE(isNear(transformVector({1, 0, 0, 1}, multiplyMatrices(move, rotate)), {0, 11, 0, 1}));

    std::mt19937 random(7);
    Matrix4f a = randomMatrix(random);
    const Matrix4f b = randomMatrix(random);
    // Computed before a is overwritten, so it serves as the reference for the product stored back
    // into its own operand.
    const Matrix4f expected = multiplyMatrices(a, b);
    a = multiplyMatrices(a, b);
    EXPECT_EQ(a, expected);
}

// Each component summed x's row first, one rounding per step: what the vector form must match
// bit for bit.
float weightedSumInOrder(const Vector4f& v, const Matrix4f& m, std::size_t column)
{
    // The order of these additions is the reference itself: regrouping them, or fusing a multiply
    // with an add, can change the last bits and make correct vector code fail.
    float sum = v.x * m.x[column];
    sum = sum + v.y * m.y[column];
    sum = sum + v.z * m.z[column];
    return sum + v.w * m.w[column];
}

TEST(MatrixGeometryTest, TransformAndProductRoundLikeTheSumInOrder)
{
    // The cases aim at shortcuts that ordinary numbers hide. The product 1e-30 * 1e-9 is subnormal
    // and would vanish if such values were flushed to zero. In the first column of the negative
    // zeros each product is -0 and so is their sum, but a sum started from +0 would end as +0.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float smallest = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Vector4f v;
        Matrix4f m;
    } cases[] = {
        // In order 1 + 1e8 rounds to 1e8 and the sum is 0; summed the other way round it is 1.
        {"order of the sum", {1, 1, 1, 0}, {{1, 0, 0, 0}, {1e8f, 0, 0, 0}, {-1e8f, 0, 0, 0}, {0, 0, 0, 0}}},
        {"subnormal products", {smallest, 1e-30f, 1, 1}, {{1, 2, 3, 4}, {1e-9f, 0, 0, 0}, {-0.0f, 0, smallest, 0}, {0, 0, 0, 0}}},
        {"negative zeros", {-0.0f, -0.0f, -0.0f, -0.0f}, {{1, -1, 0, -0.0f}, {1, -1, 0, -0.0f}, {1, -1, 0, -0.0f}, {1, -1, 0, -0.0f}}},
        {"infinities and NaN", {infinity, 0, nan, 1}, {{1, 0, 0, -1}, {2, 3, 4, 5}, {0, 0, 1, 0}, {0, infinity, 0, -infinity}}},
        {"row w alone decides", {-0.0f, -0.0f, -0.0f, 1}, {{1, 1, -0.0f, 0}, {1, -1, 0, 0}, {smallest, 0, -0.0f, 0}, {-0.0f, nan, smallest, -infinity}}},
    };
    // The point form leaves out the multiply by w = 1 and the product broadcasts its own way;
    // both must still give the sums of the vector form, row w's infinities, NaN and negative
    // zeros included. The product's rows are v turned by one component each, so that a mixed-up
    // lane or row shows.
    const auto check = [](const Vector4f& v, const Matrix4f& m, const char* name) {
        const Vector4f result = transformVector(v, m);
        const Vector3f point = transformPoint(v.xyz(), m);
        // The first row is v itself, so row 0 of the product has to agree with the result of
        // transformVector.
        const Matrix4f rows{v, {v.y, v.z, v.w, v.x}, {v.z, v.w, v.x, v.y}, {v.w, v.x, v.y, v.z}};
        const Matrix4f product = multiplyMatrices(rows, m);
        for (std::size_t column = 0; column < 4; ++column) {
            EXPECT_TRUE(sameFloat(result[column], weightedSumInOrder(v, m, column)))
                << name << ", column " << column << ": " << result[column] << " for " << v << " x " << m;
            for (std::size_t row = 0; row < 4; ++row)
                EXPECT_TRUE(sameFloat(product[row][column], weightedSumInOrder(rows[row], m, column)))
                    << name << ", product " << row << ", " << column << ": " << product[row][column] << " for " << rows << " x " << m;
        }
        // The reference uses the point with w = 1, not v, whose own w may differ: it is 0 in the
        // first case, where row w would otherwise drop out.
        for (std::size_t column = 0; column < 3; ++column)
            EXPECT_TRUE(sameFloat(point[column], weightedSumInOrder(toPoint(v.xyz()), m, column)))
                << name << ", point column " << column << ": " << point[column] << " for " << v.xyz() << " x " << m;
    };
    for (const auto& c : cases)
        check(c.v, c.m, c.name);
    std::mt19937 random(5);
    for (int i = 0; i < 200; ++i) {
        const Matrix4f a = randomMatrix(random), b = randomMatrix(random);
        // Here the product's rows are turned copies of one vector; the product of a and b below
        // has four unrelated rows.
        check(a.x, b, "random");
        const Matrix4f product = multiplyMatrices(a, b);
        for (std::size_t row = 0; row < 4; ++row)
            for (std::size_t column = 0; column < 4; ++column)
                EXPECT_TRUE(sameFloat(product[row][column], weightedSumInOrder(a[row], b, column))) << a << " x " << b;
    }
}

TEST(MatrixGeometryTest, DeterminantsAndAdjugate)
{
    // Along the first row: 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = -24 + 40 - 15 = 1.
    EXPECT_EQ(determinant3x3(1, 2, 3, 0, 1, 4, 5, 6, 0), 1);
    EXPECT_EQ(determinant(Matrix3f{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}), 24);
    EXPECT_EQ(determinant(createScaleMatrix({2, 3, 4})), 24);
    // The identity with two rows exchanged, which flips the sign of its determinant.
    EXPECT_EQ(determinant(Matrix4f{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}), -1);

    // adj(M) x M = det(M) x I for any M.
    std::mt19937 random(11);
    for (int i = 0; i < 20; ++i) {
        const Matrix4f m = randomMatrix(random);
        // The adjugate is built in place, so it works on a copy and m stays available for the
        // product and the determinant.
        Matrix4f adjugate = m;
        adjointMatrixInPlace(adjugate);
        Matrix4f expected = Matrix4f::identity();
        multiplyMatrixByScalar(expected, determinant(m));
        // With entries up to 4 in size, the determinant's terms reach 4 * 4 * 4 * 4 = 256, so
        // rounding errors far exceed the default tolerance. No division takes part, so nearly
        // singular draws need no skipping.
        EXPECT_TRUE(isNear(multiplyMatrices(adjugate, m), expected, 1e-2f)) << m;
    }
}

TEST(MatrixGeometryTest, InverseOfSingularMatrixIsTheIdentity)
{
    // The second matrix has row y equal to twice row x. The last one has determinant 1e-42, which
    // a float can still hold as a subnormal but which counts as singular; the next test inverts
    // one of 1.6e-39, so the cutoff has to stay between the two.
    const Matrix4f singular[] = {
        Matrix4f::zero(),
        {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        createScaleMatrix({1e-14f, 1e-14f, 1e-14f}),
    };
    for (Matrix4f m : singular) {
        invertMatrixInPlace(m);
        EXPECT_EQ(m, Matrix4f::identity());
    }
}

TEST(MatrixGeometryTest, InverseUndoesTheMatrix)
{
    EXPECT_EQ(inverseMatrix(createScaleMatrix({2, 4, 8})), createScaleMatrix({0.5f, 0.25f, 0.125f}));
    // Determinant 1e-12 is small but far above the inversion epsilon.
    EXPECT_FLOAT_EQ(inverseMatrix(createScaleMatrix({1e-4f, 1e-4f, 1e-4f})).x.x, 1e4f);

    // Scales whose float determinant would be subnormal or overflow, or whose reciprocal
    // would: the inverse is still the inverse scale.
    struct Scale {
        float factor;
        float w;
    };
    // The first entry's determinant is 1.6e-39, subnormal in float, with a reciprocal too large
    // for one; the fourth entry's is 1e40, beyond the float range.
    const Scale scales[] = {{2e-10f, 2e-10f}, {1e-10f, 1}, {3e-13f, 1e13f}, {1e10f, 1e10f}, {4e12f, 1}};
    for (const Scale& s : scales) {
        Matrix4f m = createScaleMatrix({s.factor, s.factor, s.factor});
        m.w.w = s.w;
        const Matrix4f inverse = inverseMatrix(m);
        EXPECT_FLOAT_EQ(inverse.x.x, 1 / s.factor) << s.factor;
        EXPECT_FLOAT_EQ(inverse.z.z, 1 / s.factor) << s.factor;
        EXPECT_FLOAT_EQ(inverse.w.w, 1 / s.w) << s.factor;
        // An infinity from an intermediate step, multiplied by 0, would leave NaN here, and NaN
        // does not equal 0.
        EXPECT_EQ(inverse.x.y, 0) << s.factor;
    }

    std::mt19937 random(3);
    for (int i = 0; i < 50; ++i) {
        const Matrix4f m = randomMatrix(random);
        // A small determinant means large entries in the inverse, which magnify rounding past the
        // tolerance below.
        if (std::fabs(determinant(m)) < 1)
            continue;
        EXPECT_TRUE(isNear(multiplyMatrices(m, inverseMatrix(m)), Matrix4f::identity(), 1e-4f)) << m;
    }
}

TEST(MatrixGeometryTest, InverseOfRotationWithUniformScale)
{
    Matrix4f m = createAxisAngleRotationMatrix({1, 2, 3}, 0.7f);
    multiplyMatrixByScalar(m, 2);
    // Set after the scaling, which multiplies row w too and would otherwise double the translation
    // and leave 2 in the corner.
    m.w = {5, -6, 7, 1};
    EXPECT_TRUE(isNear(invertRotationUniformScaleMatrix(m), inverseMatrix(m), 1e-5f));
    Matrix4f flat = Matrix4f::identity();
    flat.x = {0, 0, 0, 0};
    // A zero row leaves nothing to invert, and the result is the identity, as with the general
    // inverse.
    EXPECT_EQ(invertRotationUniformScaleMatrix(flat), Matrix4f::identity());
}

TEST(MatrixGeometryTest, TransposeScaleTouchesOnlyTheAffinePart)
{
    const Matrix4f src{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    // The -1 entries must all be replaced, while 20 to 22 and 30 to 33 mark the fourth column and
    // row w, which must survive. Row x becomes twice the first column of src: 2 * (1, 5, 9) = (2,
    // 10, 18).
    Matrix4f dst{{-1, -1, -1, 20}, {-1, -1, -1, 21}, {-1, -1, -1, 22}, {30, 31, 32, 33}};
    transposeScaleAffinePart(src, dst, 2);
    EXPECT_EQ(dst, (Matrix4f{{2, 10, 18, 20}, {4, 12, 20, 21}, {6, 14, 22, 22}, {30, 31, 32, 33}}));

    Matrix4f transposed = src;
    transposeMatrixInPlace(transposed);
    EXPECT_EQ(transposed.x, (Vector4f{1, 5, 9, 13}));
    EXPECT_EQ(transposed.w, (Vector4f{4, 8, 12, 16}));
}

TEST(MatrixGeometryTest, OrthonormalizeKeepsTheDirectionOfRowY)
{
    // Rows x and y lie in the plane z = 0, so the third axis can only point along z. The 9s and
    // the translation must disappear: a 9 left in row x would spoil its length.
    Matrix4f m{{2, 0.3f, 0, 9}, {0.2f, 3, 0, 9}, {1, 1, 1, 9}, {4, 5, 6, 7}};
    orthonormalizeMatrixInPlace(m);
    EXPECT_TRUE(isNear(m.y, normalized(Vector4f{0.2f, 3, 0, 0})));
    EXPECT_NEAR(dotProduct(m.x, m.y), 0, 1e-6f);
    EXPECT_NEAR(vectorLength(m.x), 1, 1e-6f);
    EXPECT_TRUE(isNear(m.z, {0, 0, 1, 0}));
    EXPECT_EQ(m.w, Vector4f::wAxis());
}

TEST(MatrixGeometryTest, DecomposeScaleRotationTranslation)
{
    const auto scaled = decomposeMatrix(createScaleMatrix({2, 3, 4}));
    // Stops the test on an empty result, before the lines below dereference it.
    ASSERT_TRUE(scaled);
    // The reported scale is the square of each factor: 2, 3 and 4 give 4, 9 and 16.
    EXPECT_EQ(scaled->scale, (Vector3f{4, 9, 16}));
    EXPECT_EQ(scaled->shearXY, 0);
    EXPECT_EQ(scaled->shearXZ, 0);
    EXPECT_EQ(scaled->shearYZ, 0);
    EXPECT_EQ(scaled->rotation, (Vector3f{0, 0, 0}));
    EXPECT_EQ(scaled->translation, (Vector3f{0, 0, 0}));
    EXPECT_EQ(scaled->perspective, (Vector4f{0, 0, 0, 0}));

    Matrix4f rotated = multiplyMatrices(createRotationMatrixX(0.3f), createRotationMatrixZ(0.5f));
    // Doubling turns this row into (2, 4, 6, 2); dividing by its last component brings back the
    // translation (1, 2, 3).
    rotated.w = {1, 2, 3, 1};
    multiplyMatrixByScalar(rotated, 2); // a uniform factor including w is divided out
    const auto parts = decomposeMatrix(rotated);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(isNear(parts->rotation, {0.3f, 0, 0.5f}, 1e-6f));
    EXPECT_TRUE(isNear(parts->translation, {1, 2, 3}, 1e-6f));
    EXPECT_TRUE(isNear(parts->scale, {1, 1, 1}, 1e-6f));
}

TEST(MatrixGeometryTest, DecomposeMirrorAndPerspective)
{
    const auto mirrored = decomposeMatrix(createScaleMatrix({-2, 1, 1}));
    ASSERT_TRUE(mirrored);
    // A mirror along one axis negates all three scales, again squared: -2, 1, 1 gives -4, -1, -1.
    EXPECT_EQ(mirrored->scale, (Vector3f{-4, -1, -1}));

    Matrix4f projective = Matrix4f::identity();
    projective.z.w = -1;
    const auto perspective = decomposeMatrix(projective);
    ASSERT_TRUE(perspective);
    // The result is the fourth column, since the rest of the matrix is the identity. An affine
    // matrix reports four zeros instead, without the 1.
    EXPECT_EQ(perspective->perspective, (Vector4f{0, 0, -1, 1}));
}

TEST(MatrixGeometryTest, DecomposeRejectsZeroWAndSingularMatrices)
{
    // The matrix is divided by its last component, so a zero there cannot be decomposed.
    Matrix4f zeroW = Matrix4f::identity();
    zeroW.w.w = 0;
    EXPECT_FALSE(decomposeMatrix(zeroW));
    EXPECT_FALSE(decomposeMatrix(createScaleMatrix({1, 0, 1})));
}

} // namespace
} // namespace engine
