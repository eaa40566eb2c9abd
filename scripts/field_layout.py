"""Where the farm's tile grid lies on the field: the sheep layer, the pasture and district clips and the
landmark layer all stand at this point of the `Field` clip, so their coordinates are the grid's (a cell's
centre at column x 50 + 25, row x 50 + 25). The rainbow-stone places lie on the field itself."""
GRID_ORIGIN = (-2940, -3000)
CELL = 50
