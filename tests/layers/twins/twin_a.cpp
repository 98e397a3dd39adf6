// Half of a pair the symbol check must refuse: the same function in two libraries.
int defined_twice() { return 1; }
