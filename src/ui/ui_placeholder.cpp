// The theme and design kit land here.
