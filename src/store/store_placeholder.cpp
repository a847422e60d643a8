// The local store lands here.
