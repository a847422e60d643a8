// The HTTP stack lands here.
