/*
 * Exercises the helpers built on RTTR with a few small types: access to members by name,
 * conversion of values, XML in both directions, and a manager that makes objects from a type or
 * its name. The registration runs during static initialization, before any test, and is shared by
 * them all. The defaults of the structs matter, because they show whether a member was left alone
 * or written.
 */
#include <gmock/gmock.h>

#include <rttr/registration>
#include <sstream>

#include "framework/toolkit/object_manager.h"
#include "framework/toolkit/xml_helper.h"

namespace sb {
namespace {

using namespace XmlHelper;
using testing::ElementsAre;

enum class Depth { Shallow = 1, Deep = 2 };

struct Buoy {
    bool lit = false;
};

struct Reef {
    std::string name;
    Depth depth = Depth::Shallow;
    Vec2 place{0};
    // One element by default, so a test can tell a list that was left alone (9) from one that was
    // replaced or emptied.
    std::vector<int> caves{9};
    Buoy buoy;
};

struct Creature {
    virtual ~Creature() = default;
    int size = 1;
    // Lets RTTR find the real type of an object behind a Creature reference. Derived types name
    // their base in the same macro, and without that RTTR would not know them as derived.
    RTTR_ENABLE()
};

struct Shark : Creature {
    Shark() = default;
    explicit Shark(int length) {
        // Gives the manager's tests a constructor that fails.
        if (length < 0) throw std::range_error("too short");
        size = length;
    }
    RTTR_ENABLE(Creature)
};

// Has no entry in the registration below, so the tests make it from its C++ type and not by name.
struct Hammerhead : Shark {
    RTTR_ENABLE(Shark)
};

}  // namespace
}  // namespace sb

// A policy belongs to the constructor just before it. Shark's default constructor thus keeps
// RTTR's default, a shared_ptr, while the one that takes an int returns a raw pointer, and the
// manager has to cope with both. "Depths" is made as a plain object, so that a converted list can
// be read as a vector. The root name in Reef's metadata is why its element is written as "reef"
// and not "Reef".
RTTR_REGISTRATION {
    using namespace sb;
    using Registration = rttr::registration;
    Registration::enumeration<Depth>("Depth")(rttr::value("Shallow", Depth::Shallow), rttr::value("Deep", Depth::Deep));
    Registration::class_<std::vector<Depth>>("Depths").constructor<>()(rttr::policy::ctor::as_object);
    Registration::class_<Buoy>("Buoy").constructor<>().property("lit", &Buoy::lit);
    Registration::class_<Reef>("Reef")(rttr::metadata(XmlSerializer::Marker::RootName, "reef"))
        .property("name", &Reef::name)
        .property("depth", &Reef::depth)
        .property("place", &Reef::place)
        .property("caves", &Reef::caves)
        .property("buoy", &Reef::buoy);
    Registration::class_<Shark>("Shark").constructor<>().constructor<int>()(rttr::policy::ctor::as_raw_ptr);
}

namespace sb {
namespace {

std::string Printed(const pugi::xml_document& document) {
    std::ostringstream text;
    document.print(text, "", pugi::format_raw);
    return text.str();
}

TEST(FieldPropertyInfo, ReadsAndWritesAMemberByName) {
    Reef reef;
    // The look-up ignores case, and ToString gives the name as it was registered.
    const FieldPropertyInfo caves(rttr::type::get<Reef>(), "CAVES");
    EXPECT_EQ(caves.ToString(), "int[] caves");
    caves.SetValue(reef, std::vector{1, 2});
    // With an index, a single element is replaced: {1, 2} becomes {1, 5}.
    caves.SetValue(reef, 5, 1);
    EXPECT_THAT(reef.caves, ElementsAre(1, 5));
    EXPECT_EQ(caves.GetValue(reef, 1).to_int(), 5);
    EXPECT_THROW(caves.GetValue(reef, 2), std::invalid_argument);
    EXPECT_THROW(caves.SetValue(reef, 1.5), std::invalid_argument);
    // An info that stands for no member gives an invalid variant and does not throw.
    EXPECT_FALSE(FieldPropertyInfo().GetValue(reef).is_valid());
    EXPECT_THAT([] { FieldPropertyInfo(rttr::type::get<Reef>(), "tide"); },
                testing::ThrowsMessage<std::runtime_error>("FieldPropertyInfo: Reef, tide"));
}

TEST(ChangeType, MakesEnumerationsAndArraysOfThem) {
    using Nq4::Extensions::ChangeType;
    EXPECT_EQ(ChangeType(2, rttr::type::get<Depth>()).get_value<Depth>(), Depth::Deep);
    EXPECT_EQ(ChangeType(std::string("2.5"), rttr::type::get<float>()).get_value<float>(), 2.5f);
    EXPECT_EQ(ChangeType(3, rttr::type::get<double>()).get_value<double>(), 3);
    // Lists are converted element by element: 2 becomes Deep and 1 becomes Shallow.
    const rttr::variant depths = ChangeType(std::vector{2, 1}, rttr::type::get<std::vector<Depth>>());
    EXPECT_THAT(depths.get_value<std::vector<Depth>>(), ElementsAre(Depth::Deep, Depth::Shallow));
    EXPECT_THROW(ChangeType(std::string("many"), rttr::type::get<int>()), std::invalid_argument);
}

TEST(Xml, AnObjectComesBackAsItWasWritten) {
    pugi::xml_document document;
    // The name checks that markup is escaped and other letters are kept. The 0.1f must come out as
    // 0.1, without the digits a double would show.
    XmlSerializeElement(document.root(), "map", Reef{"<Rạn>", Depth::Deep, {0.1f, -2}, {3, 4}, {true}});
    EXPECT_EQ(Printed(document),
              "<map><reef><name>&lt;Rạn&gt;</name><depth>Deep</depth><place><x>0.1</x><y>-2</y></place>"
              "<caves><int>3</int><int>4</int></caves><buoy><lit>true</lit></buoy></reef></map>");

    pugi::xml_node reader = document.first_child();
    const Reef read = XmlDeserializeElement<Reef>(reader, "map").value();
    // Reading moves the reader past the element. "map" has no sibling, so the reader ends up null.
    EXPECT_FALSE(reader);
    pugi::xml_document again;
    XmlSerializeElement(again.root(), "map", read);
    // Reef has no comparison of its own, so the two texts are compared instead.
    EXPECT_EQ(Printed(again), Printed(document));
}

TEST(Xml, WhatIsMissingKeepsItsValueAndWhatIsWrongThrows) {
    // The unknown <tide/> is skipped, and the members without an element keep their defaults.
    const Reef partial = XmlDeserializeInner<Reef>("<tide/><name>a</name>").value();
    EXPECT_EQ(partial.name, "a");
    EXPECT_THAT(partial.caves, ElementsAre(9));
    // A nil element gives no value at all, which differs from a Reef with its defaults.
    EXPECT_FALSE(XmlDeserialize<Reef>("<reef xsi:nil='true'/>"));
    // In turn: no root, an element left open, the root of another type, and a name that Depth
    // lacks.
    for (const char* text : {"", "<reef>", "<Buoy/>", "<reef><depth>Abyss</depth></reef>"}) {
        EXPECT_THROW(XmlDeserialize<Reef>(text), XmlError) << text;
    }
}

TEST(Xml, ValuesAndAttributes) {
    pugi::xml_document document;
    XmlSerializeValue(document.root(), "count", "many");
    XmlSerializeValue(document.root(), "speed", 1.5f);
    XmlSerializeValue(document.root(), "turn", Quat(4, 1, 2, 3));
    // Quat takes w first, so Quat(4, 1, 2, 3) is written with x = 1 and w = 4.
    EXPECT_EQ(Printed(document), R"(<count>many</count><speed>1.5</speed><turn x="1" y="2" z="3" w="4"/>)");

    pugi::xml_node reader = document.first_child();
    // Text that is no number gives the default, and so does a name that is not there. Neither
    // keeps the reader from getting to "speed", and reading that leaves it on "turn", whose
    // attributes come next.
    EXPECT_EQ(XmlDeserializeValue(reader, "count", -1), -1);
    EXPECT_EQ(XmlDeserializeValue(reader, "weight", -1), -1);
    EXPECT_EQ(XmlDeserializeValue(reader, "speed", 0.0f), 1.5f);
    EXPECT_EQ(XmlReadAttribute(reader, "y", 0), 2);
    EXPECT_EQ(XmlReadAttribute(reader, "q", 7), 7);
    EXPECT_EQ(ToQuaternion(reader), Quat(4, 1, 2, 3));
    EXPECT_THROW(ToVector3(document.first_child()), XmlError);
}

// Logs each hook as a character: '?' before an add, '+' after it, '<' before a removal and '>'
// after it. A '!' would mean that the object was gone too early or still there too late. Any data
// passed along makes the add be refused.
struct Sea : DUvavaveza::ObjectManagerSingleton<Sea, char, Creature> {
    bool OnObjectPreAdd(const char& key, Creature&, const std::any& data) override {
        hooks += {'?', key};
        return !data.has_value();
    }
    void OnObjectPostAdd(const char& key, Creature&, const std::any&) override { hooks += {'+', key}; }
    void OnObjectPreRemove(const char& key, Creature&) override { hooks += Contains(key) ? "<" : "!"; }
    void OnObjectPostRemove(const char& key, Creature&) override { hooks += Contains(key) ? "!" : ">"; }

    std::string hooks;
};

TEST(ObjectManager, ATypeMatchesItselfAndWhatDerivesFromIt) {
    Sea sea;
    const auto plain = sea.Instantiate<Creature>('c');
    const auto shark = sea.InstantiateWithParams<Shark>('s', std::tuple(5));
    const auto hammerhead = sea.InstantiateWithCustomCreator<Hammerhead>('h', std::make_shared<Hammerhead>);
    EXPECT_EQ(sea.CountByType<Creature>(), 3);
    EXPECT_THAT(sea.GetObjectsOfType<Shark>(), testing::UnorderedElementsAre(shark, hammerhead));
    // Find with a template argument accepts derived types, but Find with an rttr::type wants
    // exactly that type, so 'h' is not found as a Shark below.
    EXPECT_EQ(sea.Find<Shark>('h'), hammerhead);
    EXPECT_EQ(sea.Find('h', rttr::type::get<Shark>()), nullptr);
    EXPECT_EQ(sea.Find('s', rttr::type::get<Shark>()), shark);
    // The shark has size 5, while the other two keep the default of 1.
    const auto isSmall = [](const Creature& creature) { return creature.size == 1; };
    EXPECT_THAT(sea.SearchObjects(isSmall), testing::UnorderedElementsAre(plain, hammerhead));
    EXPECT_EQ(sea.SearchObject<Shark>(isSmall), hammerhead);

    sea.Remove('h');
    EXPECT_EQ(sea.CountByType<Hammerhead>(), 0);
    EXPECT_EQ(sea.GetObjectOfType<Hammerhead>(), nullptr);
    sea.Clear();
    // Three adds, then one removal by Remove and two by Clear, which runs the same hooks for each
    // object.
    EXPECT_EQ(sea.hooks, "?c+c?s+s?h+h<><><>");
    EXPECT_EQ(sea.Count(), 0);
}

TEST(ObjectManager, MakesObjectsByNameAndAddsNothingThatFails) {
    Sea sea;
    const rttr::type shark = rttr::type::get<Shark>();
    EXPECT_TRUE(sea.Instantiate('a', "Shark"));
    EXPECT_EQ(sea.InstantiateWithParams('b', shark, {7})->size, 7);

    EXPECT_FALSE(sea.Instantiate('x', "Kraken"));
    // Buoy is registered but is no Creature, so it is refused just like an unknown name.
    EXPECT_FALSE(sea.Instantiate('x', "Buoy"));
    EXPECT_FALSE(sea.Instantiate('x', shark, "refuse it"));
    EXPECT_FALSE(sea.Add('x', nullptr));
    EXPECT_THROW(sea.InstantiateWithParams('x', shark, {-1}), std::range_error);
    EXPECT_THROW(sea.InstantiateWithParams('x', shark, {1, 2}), std::invalid_argument);
    EXPECT_THROW(sea.Instantiate<Hammerhead>('a'), std::invalid_argument);
    // Objects that could not be made leave no trace here. "?x" is the add refused by the hook. The
    // last "?a" shows that the hook runs before the duplicate key is noticed, so a hook must not
    // take its call as proof that the key is free.
    EXPECT_EQ(sea.hooks, "?a+a?b+b?x?a");
    EXPECT_EQ(sea.CountByType(shark), 2);
}

}  // namespace
}  // namespace sb
