// The WGL extensions the engine tests, as X-macro rows: ENGINE_WGL_EXTENSION(identifier, name).
// Include after defining ENGINE_WGL_EXTENSION; the file undefines it.

ENGINE_WGL_EXTENSION(ARB_buffer_region, "WGL_ARB_buffer_region")
ENGINE_WGL_EXTENSION(ARB_create_context, "WGL_ARB_create_context")
ENGINE_WGL_EXTENSION(ARB_create_context_profile, "WGL_ARB_create_context_profile")
ENGINE_WGL_EXTENSION(ARB_extensions_string, "WGL_ARB_extensions_string")
ENGINE_WGL_EXTENSION(ARB_framebuffer_sRGB, "WGL_ARB_framebuffer_sRGB")
ENGINE_WGL_EXTENSION(ARB_make_current_read, "WGL_ARB_make_current_read")
ENGINE_WGL_EXTENSION(ARB_multisample, "WGL_ARB_multisample")
ENGINE_WGL_EXTENSION(ARB_pbuffer, "WGL_ARB_pbuffer")
ENGINE_WGL_EXTENSION(ARB_pixel_format, "WGL_ARB_pixel_format")
ENGINE_WGL_EXTENSION(ARB_pixel_format_float, "WGL_ARB_pixel_format_float")
ENGINE_WGL_EXTENSION(ARB_render_texture, "WGL_ARB_render_texture")
ENGINE_WGL_EXTENSION(ATI_pixel_format_float, "WGL_ATI_pixel_format_float")
ENGINE_WGL_EXTENSION(EXT_framebuffer_sRGB, "WGL_EXT_framebuffer_sRGB")
ENGINE_WGL_EXTENSION(EXT_pixel_format_packed_float, "WGL_EXT_pixel_format_packed_float")
ENGINE_WGL_EXTENSION(EXT_swap_control, "WGL_EXT_swap_control")
ENGINE_WGL_EXTENSION(NV_gpu_affinity, "WGL_NV_gpu_affinity")
ENGINE_WGL_EXTENSION(EXT_create_context_es2_profile, "WGL_EXT_create_context_es2_profile")
ENGINE_WGL_EXTENSION(NV_DX_interop, "WGL_NV_DX_interop")
ENGINE_WGL_EXTENSION(NV_DX_interop2, "WGL_NV_DX_interop2")

#undef ENGINE_WGL_EXTENSION
