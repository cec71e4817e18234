/* The FreeType modules of the browser build. Its faces are TrueType files only (subsets of Debian's
 * TrueType fonts, see cmake/Fonts.cmake), set by the TrueType driver, hinted by the auto-hinter and
 * drawn by the smooth renderer; the other drivers and renderers would only make the download larger
 * and FreeType's start slower. ./web builds FreeType again when this list changes. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
