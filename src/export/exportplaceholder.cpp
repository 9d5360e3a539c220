// The export pages arrive here.
