# tests of the ping check
