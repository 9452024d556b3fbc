// The target that builds the shared precompiled header; it holds no code.
