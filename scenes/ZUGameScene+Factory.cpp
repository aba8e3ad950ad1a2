// ZUGameScene::createObjectFromType: level-file type numbers to object classes, by the rows
// of world/eZUObjectType.h. A type whose class is not written yet answers null, which the
// room treats like a number without a class.
#include "scenes/ZUGameScene.h"
#include "world/ZUObjectTypeTable.h"

// Each class defines its entry beside its create().
#define ZU_DECLARE_ENTRY(number, enumerator, ...) \
    template <>                                   \
    ZUObject* buildObjectOfType<enumerator>();
#define ZU_NO_ENTRY(...)
ZU_OBJECT_TYPES(ZU_DECLARE_ENTRY, ZU_NO_ENTRY)
#undef ZU_DECLARE_ENTRY

ZUObject* ZUGameScene::createObjectFromType(eZUObjectType type) {
#define ZU_BUILD_CASE(number, enumerator, ...) \
    case enumerator:                           \
        return buildObjectOfType<enumerator>();
#define ZU_PLANNED_CASE(number, enumerator, ...) \
    case enumerator:                             \
        return nullptr;
    switch (type) { ZU_OBJECT_TYPES(ZU_BUILD_CASE, ZU_PLANNED_CASE) }
#undef ZU_BUILD_CASE
#undef ZU_PLANNED_CASE
#undef ZU_NO_ENTRY
    // 0, 2, 15, 47, negative numbers and numbers past the last type.
    return nullptr;
}
