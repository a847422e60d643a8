#pragma once

namespace vorda {

// Turns SIGINT and SIGTERM into a normal quit of the event loop, so a stop from
// the outside closes the databases and ends with exit code 0. No-op on Windows.
void quitOnTerminationSignals();

} // namespace vorda
