"""The game's sprites drawn as code: one module per family of sprites, over a shared palette,
SVG writers, shapes and bursts; build.make_sheet() draws them all into one sprite sheet."""
