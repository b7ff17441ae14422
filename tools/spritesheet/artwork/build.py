"""The whole sprite sheet: every builder, in the order the sprite index lists its sprites."""

from .bomber import build_bomber
from .clouds import build_clouds
from .hills import build_hills
from .logo import build_logo
from .menus import build_ui
from .plants import build_plants
from .projectiles import build_bomb, build_shots
from .result_cards import build_result_cards
from .sheet import SpriteSheet
from .targets import build_targets
from .tiles import build_tiles
from .title import build_title

# sprites.json keeps this order, so reordering it rewrites the committed index.
BUILDERS = [build_ui, build_clouds, build_bomber, build_bomb, build_hills, build_title, build_logo,
            build_tiles, build_shots, build_targets, build_plants, build_result_cards]


def make_sheet():
    sheet = SpriteSheet()
    for build in BUILDERS:
        build(sheet)
    return sheet
