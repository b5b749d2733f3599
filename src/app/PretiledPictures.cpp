#include "app/PretiledPictures.h"

#include "widgets/SkinImages.h"

namespace gm {

// Registers each pretiled picture record as a packed skin picture under its Latin-1 name.
void addPretiledPictures() {
    for (const PretiledPictureRecord& record : pretiledPictureRecords())
        addPackedSkinPicture(QString::fromLatin1(record.name), {record.data, *record.size});
}

} // namespace gm
