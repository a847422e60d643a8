// The record kit and the records land here.
