# filled in by the ping check
