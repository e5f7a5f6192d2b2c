// Reading a fixed picture library only when it is there.
#include "res/EtcBrvClass.h"

#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

namespace kesto {

TEtcBrvClass::TEtcBrvClass(std::string_view fileName, TPathResolver& files, IMessageBoxes& boxes)
{
    auto path = files.Find(fileName);
    if (path && FileSizeOf(*path) >= 0)
        FLibrary.LoadFromFile(fileName, files, boxes);
}

} // namespace kesto
