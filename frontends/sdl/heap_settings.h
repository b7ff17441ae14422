// How the C library's heap is run for the game: large blocks on pages of their own, given back
// to the system the moment they are freed.
#pragma once

namespace sortie {

// Left to itself the C library raises its bound for a block of its own pages to the largest
// block freed so far (a logo frame, once the logo is over), and then serves from the heap the
// software renderer's scratch pictures for a scaled copy, made and freed every frame while a
// picture is drawn scaled (a burst drawn big): the heap grows past them, and those pages stay
// resident after the bursts. A fixed bound keeps them apart. Called first thing.
void keep_large_blocks_apart();

}  // namespace sortie
