// An empty source: the fixture is only configured, never built.
