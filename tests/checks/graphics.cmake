# tests of the graphics check
