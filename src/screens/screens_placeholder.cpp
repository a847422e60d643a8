// The pages land here.
