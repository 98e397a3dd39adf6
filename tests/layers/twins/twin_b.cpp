// The other half: it links silently, and which copy runs depends on the link order.
int defined_twice() { return 2; }
