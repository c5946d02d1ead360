// Gives the tests' precompiled header a target to be built for.
