/*
 * Checks the matrix stack that keeps model, view and projection, builds derived matrices on demand
 * and can load the results into GL. Setters raise change flags, and reading a derived matrix
 * builds it and clears its own flag. The tests watch those flags, the recorded GL calls and the
 * loaded matrices. With loading off, setters only raise flags; with it on, they send the matrix at
 * once.
 */
#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using engine::test::RecordingGl;
using Strings = std::vector<std::string>;

namespace {

class TransformationTest : public ::testing::Test {
protected:
    TransformationTest() { m_driver.install(m_gl); }

    bool changed(TransformationChange change) const { return m_stack.stackTop().changes.contains(change); }
    // The matrix of the count-th last glLoadMatrixf.
    Matrix4f loadedMatrix(std::size_t count = 1) const
    {
        // With four loads, a count of 2 picks index 2. A count of 0 or one beyond the number of
        // loads gives an index that at() rejects with an exception.
        Matrix4f matrix;
        std::memcpy(&matrix, m_driver.loadedMatrices.at(m_driver.loadedMatrices.size() - count).data(), sizeof(matrix));
        return matrix;
    }

    RecordingGl m_driver;
    EntryPoints m_gl;
    // Built before the constructor body fills m_gl, so the tests rely on the stack seeing the
    // table as filled later.
    Transformation m_stack { m_gl };
};

const Matrix4f translation = createTranslationMatrix(Vector3f {1, 2, 3});
const Matrix4f scaling = createScaleMatrix(Vector3f {2, 2, 2});

} // namespace

TEST_F(TransformationTest, DerivedMatricesAreBuiltOnlyWhenReadAfterAChange)
{
    m_stack.setViewMatrix(translation);
    // The result is dropped on purpose: the read clears the ViewProjection flag, without which the
    // check after setModelMatrix would prove nothing.
    m_stack.viewProjectionMatrix();
    m_stack.setModelMatrix(scaling);
    // The model matrix does not take part in the view-projection.
    EXPECT_FALSE(changed(TransformationChange::ViewProjection));
    EXPECT_TRUE(changed(TransformationChange::ModelView));
    EXPECT_TRUE(changed(TransformationChange::NormalModel));

    // The factors do not commute, so building the product as view times model would fail here.
    EXPECT_EQ(m_stack.modelViewMatrix(), multiplyMatrices(scaling, translation));
    EXPECT_FALSE(changed(TransformationChange::ModelView));
    EXPECT_TRUE(changed(TransformationChange::InvModelView));
    EXPECT_EQ(m_stack.invModelViewMatrix(), inverseMatrix(multiplyMatrices(scaling, translation)));

    m_stack.setProjectionMatrix(scaling);
    EXPECT_FALSE(changed(TransformationChange::ModelView));
    EXPECT_TRUE(changed(TransformationChange::ViewProjection));
    EXPECT_TRUE(changed(TransformationChange::Frustum));
}

TEST_F(TransformationTest, NormalMatrixIsTheRotationWithoutScale)
{
    // The scale of 2 has to be divided out again, which leaves rounding errors; hence the
    // tolerance.
    m_stack.setModelMatrix(multiplyMatrices(scaling, createRotationMatrixZ(0.5f)));
    const Matrix3f expected = extractAffineMatrix(createRotationMatrixZ(0.5f));
    const Matrix3f& normal = m_stack.normalModelMatrix();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(normal[row][column], expected[row][column], 1e-6);
    }
}

TEST_F(TransformationTest, LoadingSendsOnlyTheMatricesThatChanged)
{
    m_stack.setModelMatrix(scaling);
    m_stack.setProjectionMatrix(scaling);
    EXPECT_TRUE(m_driver.calls.empty());

    m_stack.setLoadMatricesEnabled(true);
    m_stack.setProjectionMatrix(translation);
    // The log also covers the enabling, so the model-view change made while loading was off has
    // not been sent and its flag stays up. The projection load switches the matrix mode and back,
    // as model-view is the resting mode.
    EXPECT_EQ(m_driver.names(), (Strings {"matrixMode", "loadMatrixf", "matrixMode"}));
    EXPECT_TRUE(changed(TransformationChange::ModelView));

    m_driver.clear();
    m_stack.setModelMatrix(translation);
    EXPECT_EQ(m_driver.names(), Strings {"loadMatrixf"});
    EXPECT_EQ(loadedMatrix(), translation);

    m_stack.push();
    m_stack.setModelMatrix(scaling);
    EXPECT_EQ(loadedMatrix(), scaling);
    m_driver.clear();
    // Leaving a record reloads both matrices, as GL still holds those of the record above.
    m_stack.pop();
    EXPECT_EQ(m_stack.stackPosition(), 0);
    // The previous model-view, then the projection.
    EXPECT_EQ(m_driver.names(), (Strings {"loadMatrixf", "matrixMode", "loadMatrixf", "matrixMode"}));
    EXPECT_EQ(loadedMatrix(2), translation);
    EXPECT_EQ(loadedMatrix(1), translation);
}

TEST_F(TransformationTest, PushOfARecordCopiesItWholeAndTellsTheListener)
{
    int pushes = 0;
    m_stack.onPush = [&] { ++pushes; };
    m_stack.push();
    EXPECT_EQ(pushes, 0);

    TransformationRecord record = m_stack.stackTop();
    record.modelMatrix = scaling;
    // Deliberately at odds with the model matrix, and with no flags raised. A stack that rebuilt
    // the model-view would return scaling instead of translation.
    record.modelViewMatrix = translation;
    record.changes = {};
    m_stack.push(&record);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(m_stack.stackPosition(), 2);
    EXPECT_EQ(m_stack.modelMatrix(), scaling);
    EXPECT_EQ(m_stack.modelViewMatrix(), translation);
}

TEST_F(TransformationTest, ReplacingFromTheStackNeverServesStaleDerivedValues)
{
    m_stack.setModelMatrix(translation);
    m_stack.modelViewMatrix();
    m_stack.push();
    m_stack.setModelMatrix(scaling);
    // Builds the scaled model-view and clears its flag. Replacing the model matrix without its
    // flags or derived values would then return this stale result.
    m_stack.modelViewMatrix();
    m_stack.replaceFromStack();
    EXPECT_EQ(m_stack.modelMatrix(), translation);
    EXPECT_EQ(m_stack.modelViewMatrix(), translation);
    EXPECT_EQ(m_stack.invModelMatrix(), inverseMatrix(translation));
}

TEST_F(TransformationTest, StackBoundsAreAssertions)
{
    EXPECT_THROW(m_stack.pop(), tk::AssertionFailed);
    EXPECT_THROW(m_stack.replaceFromStack(), tk::AssertionFailed);
    // Record 0 exists from the start, so stackDepth - 1 pushes fill the stack. The push that fails
    // must leave the position as it was.
    for (int level = 1; level < Transformation::stackDepth; ++level)
        m_stack.push();
    EXPECT_THROW(m_stack.push(), tk::AssertionFailed);
    EXPECT_EQ(m_stack.stackPosition(), Transformation::stackDepth - 1);
}
