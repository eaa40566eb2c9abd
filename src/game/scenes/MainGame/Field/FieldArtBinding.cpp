/*
 * Registers a maker for each field art symbol with the art library, so that clips made from the
 * art come out as their game classes. The makers run later, when a clip is made, and those that
 * need outside data call context at that moment. bind has to run before a Field is built, because
 * Field casts its children to these classes.
 */
#include "scenes/MainGame/Field/FieldArtBinding.h"

#include <memory>
#include <string>

#include "platform/art/ArtLibrary.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/AreaFront.h"
#include "scenes/MainGame/Field/BoatAreaBack.h"
#include "scenes/MainGame/Field/Decoration.h"
#include "scenes/MainGame/Field/FactoryAreaBack.h"
#include "scenes/MainGame/Field/FactoryAreaFront.h"
#include "scenes/MainGame/Field/FactoryClip.h"
#include "scenes/MainGame/Field/FactoryClipTable.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/ShearingShedsFront.h"
#include "scenes/MainGame/Field/TractorAndField.h"
#include "scenes/MainGame/Field/TrainAreaBack.h"
#include "scenes/MainGame/Field/VehicleClip.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"
#include "scenes/MainGame/Field/WoolObject.h"

namespace tovinka::scenes::MainGame::Field {

void FieldArtBinding::bind(platform::ArtLibrary& library, std::function<Context()> context) {
    // Copes with an empty context function; the class then receives null, as it does when pro is
    // not set. The function is captured by value because the makers outlive this call.
    const auto pro = [context] { return context ? context().pro : nullptr; };
    library.bindClass("Field", [] { return std::make_shared<Field>(); });
    // The train and boat backs are bound separately below, to classes of their own.
    for (const char* member : {"FirstAreaBack", "MiningAreaBack", "AirshipAreaBack"}) {
        // Each maker owns its copy of the name, which serves both as symbol and as constructor
        // argument.
        const std::string name = member;
        library.bindClass(name, [name, pro] { return std::make_shared<AreaBack>(name, pro()); });
    }
    library.bindClass("TrainAreaBack", [pro] { return std::make_shared<TrainAreaBack>(pro()); });
    library.bindClass("BoatAreaBack", [pro] { return std::make_shared<BoatAreaBack>(pro()); });
    for (const char* member :
         {"FirstAreaFront", "TrainAreaFront", "MiningAreaFront", "BoatAreaFront", "AirshipAreaFront"}) {
        const std::string name = member;
        library.bindClass(name, [name, pro] { return std::make_shared<AreaFront>(name, pro()); });
    }
    library.bindClass("FactoryAreaFront", [] { return std::make_shared<FactoryAreaFront>(); });
    library.bindClass("FactoryAreaBack", [pro] { return std::make_shared<FactoryAreaBack>(pro()); });
    library.bindClass("Decoration", [pro] { return std::make_shared<Decoration>(pro()); });
    library.bindClass("AmagoiWoolButton", [] { return std::make_shared<AmagoiWoolButton>(); });
    library.bindClass("GoldenSheepButton", [] { return std::make_shared<GoldenSheepButton>(); });
    // The names come from the table itself, so FactoryClip's lookup of the same name finds its
    // row.
    for (const FactoryClipRecipe& recipe : FactoryClipTable::all()) {
        const std::string member = recipe.name;
        library.bindClass(member, [member] { return std::make_shared<FactoryClip>(member); });
    }
    library.bindClass("WoolFactoryBack", [context] {
        const FieldSpriteMasters* masters = context ? context().masters : nullptr;
        // WoolObject is built from a reference to the masters, so without them the clip gets a
        // null wool object instead.
        return std::make_shared<WoolFactoryBack>(masters ? std::make_shared<WoolObject>(*masters) : nullptr);
    });
    library.bindClass("ShearingShedsFront", [] { return std::make_shared<ShearingShedsFront>(); });
    library.bindClass("TractorAndField", [] { return std::make_shared<TractorAndField>(); });
    for (const char* part : {"FIELD_ELEVATOR_FRONT", "FIELD_ELEVATOR_REAR", "FIELD_FERRIS_FRONT", "FIELD_FERRIS_REAR"}) {
        const std::string symbol = part;
        library.bindClass(symbol, [symbol] { return std::make_shared<VehicleClip>(symbol); });
    }
}

}  // namespace tovinka::scenes::MainGame::Field
