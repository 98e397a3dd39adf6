# tests of the process check
