# filled in by the process check
