// The owner of the libraries' precompiled header: it compiles nothing of its own.
