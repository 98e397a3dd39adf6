# filled in by the graphics check
