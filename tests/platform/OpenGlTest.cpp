/*
 * Clears a real window's back buffer to one colour through OpenGL and checks the pixels that come
 * back. The order is the API's: the pixel format is set on the window's device context, the
 * rendering context is created from that and made current, and only then do the gl calls work.
 */
#include "TestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::TestWindow;

TEST(OpenGl, DoubleBufferedContextClearsToAColourThatReadsBack)
{
    TestWindow window(L"OpenGL", 320, 240, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    ShowWindow(window.handle(), SW_SHOW);
    window.pumpMessages();
    HDC dc = GetDC(window.handle());

    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof(wanted);
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    wanted.cStencilBits = 8;
    const int format = ChoosePixelFormat(dc, &wanted);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(SetPixelFormat(dc, format, &wanted));
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(dc, format, sizeof(chosen), &chosen);
    // ChoosePixelFormat gives the nearest match, not a promise, so the format obtained is checked.
    EXPECT_TRUE(chosen.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_GE(chosen.cStencilBits, 8);

    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));

    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // stoi stops at the first dot: "4.6.0" gives 4.
    EXPECT_GE(std::stoi(version), 2) << version;
    EXPECT_NE(wglGetProcAddress("glGenBuffers"), nullptr);

    RECT client{};
    GetClientRect(window.handle(), &client);
    glViewport(0, 0, client.right, client.bottom);
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::vector<unsigned char> pixels(4 * 4 * 4);
    // Read before SwapBuffers, which leaves the back buffer's contents undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(10, 10, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204; the tolerance of 1 allows for rounding.
        EXPECT_NEAR(pixels[i], 51, 1);
        EXPECT_NEAR(pixels[i + 1], 102, 1);
        EXPECT_NEAR(pixels[i + 2], 204, 1);
    }
    EXPECT_TRUE(SwapBuffers(dc));

    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window.handle(), dc);
}
