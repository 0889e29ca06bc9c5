#pragma once

namespace platform::imaging {

// Makes the gate that holds the process's exit back while pictures are read on workers. The
// toolkit's backend calls it on the main thread once the application object exists: made by the
// first read instead, it could be made on a worker while the process is already exiting, loading
// image plugins as they are torn down.
void prepareReads();

}  // namespace platform::imaging
