// The framework family: its registrations and the rules of its types that
// differ from the plain record rules.
#include "framework/types/vessa_formatter.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/error_result.h"
#include "framework/types/exchange.h"
#include "framework/types/json_data.h"
#include "framework/types/object_prototype.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info_descriptor.h"
#include "framework/types/view_value.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Views::ButtonValue;
using Views::LabelValue;

// Writes `obj` type-tagged in one encoding and reads it back with ReadObject.
struct Encoding {
  // Streamed into the assertions that loop over the encodings, so a failure tells which of them
  // broke.
  const char* Name;
  std::function<Boxed(const Boxed&)> RoundTrip;
};

// The order counts: the ByteArray test takes the binary entry as Encodings()[0], so a new encoding
// belongs after it.
std::vector<Encoding> Encodings() {
  return {
      {"binary",
       [](const Boxed& obj) {
         BinaryDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto bytes = w.ToBytes();
         // The reader is built over a named local declared before it, so the buffer lasts until
         // ReadObject has returned.
         BinaryDataReader r(bytes);
         return ObjectType::ReadObject(&r);
       }},
      {"json",
       [](const Boxed& obj) {
         JsonDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto text = w.ToString();
         // ToString has no value when the writer was given nothing; the literal null then stands
         // in, so Create still gets well-formed JSON and the round trip fails in the caller's
         // comparison.
         auto r = JsonDataReader::Create(text.value_or("null"));
         return ObjectType::ReadObject(r.get());
       }},
      {"bson",
       [](const Boxed& obj) {
         BsonDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto bytes = w.ToBytes();
         BsonDataReader r(bytes);
         return ObjectType::ReadObject(&r);
       }},
  };
}

// The registrations exist once the registry has been used.
class FrameworkFamily : public testing::Test {
protected:
  // Looking up any name is enough to make the registry register its types. The tests of this
  // fixture dereference VessaFormatter's static pointers, which would still be null if one of them
  // ran alone without this lookup. A failed assertion here keeps the test body from running.
  void SetUp() override { ASSERT_NE(ObjectType::GetTypeInfo("int"), nullptr); }
};

TEST_F(FrameworkFamily, RegistersTheEightTypesOnceUnderKeyAndFullName) {
  ClassTypeInfo* before = ObjectType::GetClassTypeInfo("ErrorResult");
  ASSERT_NE(before, nullptr);
  // Both ways of registering again are tried, the constructor and the direct call. A second
  // registration that replaced the entry would show as a pointer different from the one taken
  // before.
  VessaFormatter again;
  VessaFormatter::Initialize();
  EXPECT_EQ(ObjectType::GetClassTypeInfo("ErrorResult"), before);
  EXPECT_EQ(VessaFormatter::ErrorResultTypeInfo, before);

  // For the two view types the key drops the "Views." part while the full name keeps it, so
  // ButtonValue is found under "ButtonValue" and "Vessa.Views.ButtonValue".
  const struct {
    const char* Key;
    const char* FullName;
    ClassTypeInfo* Info;
  } rows[] = {
      {"ByteArray", "Vessa.ByteArray", VessaFormatter::ByteArrayTypeInfo},
      {"TypeInfoDescriptor", "Vessa.TypeInfoDescriptor", VessaFormatter::TypeInfoDescriptorTypeInfo},
      {"FieldDescriptor", "Vessa.FieldDescriptor", VessaFormatter::FieldDescriptorTypeInfo},
      {"EmptyResult", "Vessa.EmptyResult", VessaFormatter::EmptyResultTypeInfo},
      {"ErrorResult", "Vessa.ErrorResult", VessaFormatter::ErrorResultTypeInfo},
      {"ButtonValue", "Vessa.Views.ButtonValue", VessaFormatter::ButtonValueTypeInfo},
      {"LabelValue", "Vessa.Views.LabelValue", VessaFormatter::LabelValueTypeInfo},
      {"ObjectPrototype", "Vessa.ObjectPrototype", VessaFormatter::ObjectPrototypeTypeInfo},
  };
  for (const auto& row : rows) {
    // Asserted rather than expected, because the checks below dereference the pointer.
    ASSERT_NE(row.Info, nullptr) << row.Key;
    EXPECT_EQ(ObjectType::GetClassTypeInfo(row.Key), row.Info) << row.Key;
    // The key and the full name must lead to the same object, not to two equal ones; a tag in
    // either form then reads through one registration.
    EXPECT_EQ(ObjectType::GetTypeInfo(row.FullName), row.Info) << row.Key;
    EXPECT_EQ(row.Info->GetName(), row.FullName) << row.Key;
    EXPECT_EQ(row.Info->Family(), nullptr) << row.Key;
    EXPECT_EQ(row.Info->PacketFormat(), PacketFormats::Default) << row.Key;
  }
}

// Passing std::nullopt leaves that field null, which the tests use to tell an absent text from a
// given one.
std::shared_ptr<ErrorResult> Error(NullableString status, NullableString message, NullableString location) {
  auto e = std::make_shared<ErrorResult>();
  e->StatusCode = std::move(status);
  e->Message = std::move(message);
  e->Location = std::move(location);
  return e;
}

TEST(ErrorResultTest, TypeTaggedUnderItsFullNameAndFoundByKey) {
  auto err = Error("ChannelNotIdle", "busy", "host-1");
  JsonDataWriter w;
  ObjectType::WriteObject(&w, Boxed(err));
  // Compared as whole text, so the tag coming first and the order of the fields are part of what
  // is held fixed.
  EXPECT_EQ(w.ToString(),
            R"({"@type":"Vessa.ErrorResult","StatusCode":"ChannelNotIdle","Message":"busy","Location":"host-1"})");

  // The writer emits the full name, but the reader also accepts the short key as tag. Fields
  // absent from the text stay null, as Message does here.
  auto byKey = JsonDataReader::Create(R"({"@type":"ErrorResult","StatusCode":"TimeOut"})");
  auto read = ObjectType::ReadObject(byKey.get()).GetRef<ErrorResult>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->StatusCode, "TimeOut");
  EXPECT_FALSE(read->Message.has_value());

  for (const auto& e : Encodings()) {
    auto back = e.RoundTrip(Boxed(err));
    EXPECT_TRUE(ObjectType::ObjectEquals(back, Boxed(err))) << e.Name;
  }
}

// A tagged ByteArray once wrote its bytes beside the tag, which made
// malformed JSON; its bytes now sit under "Value" like a primitive's.
TEST(ByteArrayTest, TypeTaggedRoundTripsInEveryEncoding) {
  auto bytes = std::make_shared<ByteArray>();
  // The int goes in as four little-endian bytes, 07 00 00 00, whose Base64 form is the "BwAAAA=="
  // expected below.
  bytes->WriteInt32(7);
  JsonDataWriter w;
  ObjectType::WriteObject(&w, Boxed(bytes));
  EXPECT_EQ(w.ToString(), R"({"@type":"Vessa.ByteArray","Value":"BwAAAA=="})");
  for (const auto& e : Encodings()) {
    auto back = e.RoundTrip(Boxed(bytes));
    EXPECT_TRUE(ObjectType::ObjectEquals(back, Boxed(bytes))) << e.Name;
  }
}

TEST(ErrorResultTest, TextFormAndLogs) {
  // A null field prints as nothing after its label; the labels and the single spaces between them
  // stay, so the text has the same shape whatever is set.
  EXPECT_EQ(Error(std::nullopt, std::nullopt, std::nullopt)->ToString(), "Status: Message: Location:");
  EXPECT_EQ(Error("ChannelNotIdle", std::nullopt, std::nullopt)->ToString(), "Status:ChannelNotIdle Message: Location:");
  EXPECT_EQ(Error("A", "b", "c")->ToString(), "Status:A Message:b Location:c");

  // Installed before the first log call, since the checks below read the lines back from this
  // device.
  auto device = Testing::ManualDevice::Install();
  LogWarning(*Error("Full", "bag", std::nullopt));
  LogError(*Error("TimeOut", std::nullopt, "x"));
  auto warnings = device->Logs(LogMessageType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The text, not the record.
  EXPECT_EQ(warnings[0].Message, Boxed("Status:Full Message:bag Location:"));
  auto errors = device->Logs(LogMessageType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Message, Boxed("Status:TimeOut Message: Location:x"));
}

// The registration's functions treat a value of the wrong class differently: Writer and Exchanger
// do nothing, without an error, while Cloner throws InvalidCastException.
TEST_F(FrameworkFamily, ErrorResultWriteAndExchangeIgnoreAnotherClass) {
  JsonDataWriter w;
  VessaFormatter::ErrorResultTypeInfo->Writer(&w, Boxed(EmptyResult::Empty()));
  // No value at all, not an empty object: the writer was never touched.
  EXPECT_FALSE(w.ToString().has_value());
  EnumPropertyExchange names;
  VessaFormatter::ErrorResultTypeInfo->Exchanger(Boxed(EmptyResult::Empty()), names);
  EXPECT_TRUE(names.Names.empty());
  EXPECT_THROW(VessaFormatter::ErrorResultTypeInfo->Cloner(Boxed(EmptyResult::Empty()), Boxed(), false),
               InvalidCastException);
}

TEST_F(FrameworkFamily, EmptyResultEveryReadAndCloneIsTheSharedInstance) {
  EXPECT_EQ(EmptyResult::Empty()->ToString(), "");
  JsonDataWriter w;
  // A fresh instance is written on purpose. Were the shared one used, the pointer comparison after
  // the round trip could not tell a reader that returns Empty() from one that hands back what it
  // was given.
  ObjectType::WriteObject(&w, Boxed(std::make_shared<EmptyResult>()));
  EXPECT_EQ(w.ToString(), R"({"@type":"Vessa.EmptyResult"})");
  for (const auto& e : Encodings()) {
    auto back = e.RoundTrip(Boxed(std::make_shared<EmptyResult>()));
    EXPECT_EQ(back.GetRef<EmptyResult>(), EmptyResult::Empty()) << e.Name;
  }
  const auto& info = *VessaFormatter::EmptyResultTypeInfo;
  // Even a null source clones to the shared instance.
  EXPECT_EQ(info.Cloner(Boxed(), Boxed(), false).GetRef<EmptyResult>(), EmptyResult::Empty());
  // Two separate instances are equal, null is not equal to an instance, and a value of another
  // class throws even when the other side is null.
  EXPECT_TRUE(info.EqualChecker(Boxed(std::make_shared<EmptyResult>()), Boxed(EmptyResult::Empty())));
  EXPECT_FALSE(info.EqualChecker(Boxed(), Boxed(EmptyResult::Empty())));
  EXPECT_THROW(info.EqualChecker(Boxed(Error("x", "y", "z")), Boxed()), InvalidCastException);
}

TEST_F(FrameworkFamily, ViewValueButtonAndLabelAreTheirSharedInstances) {
  for (const auto& e : Encodings()) {
    EXPECT_EQ(e.RoundTrip(Boxed(ButtonValue::Clicked())).GetRef<ButtonValue>(), ButtonValue::Clicked()) << e.Name;
    EXPECT_EQ(e.RoundTrip(Boxed(ButtonValue::Empty())).GetRef<ButtonValue>(), ButtonValue::Empty()) << e.Name;
    EXPECT_EQ(e.RoundTrip(Boxed(LabelValue::Empty())).GetRef<LabelValue>(), LabelValue::Empty()) << e.Name;
  }
  // With a null source the button's cloner returns null when its last argument is true; the
  // label's, called below with false, returns the shared Empty.
  EXPECT_TRUE(VessaFormatter::ButtonValueTypeInfo->Cloner(Boxed(), Boxed(), true).IsNull());
  EXPECT_EQ(VessaFormatter::ButtonValueTypeInfo->Cloner(Boxed(ButtonValue::Clicked()), Boxed(), false)
                .GetRef<ButtonValue>(),
            ButtonValue::Clicked());
  EXPECT_EQ(VessaFormatter::LabelValueTypeInfo->Cloner(Boxed(), Boxed(), false).GetRef<LabelValue>(),
            LabelValue::Empty());
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(ButtonValue::Clicked()), Boxed(ButtonValue::Empty())));
  EXPECT_EQ(ButtonValue::Clicked()->ToString(), "True");

  const struct {
    const char* Text;
    bool Parsed;
    bool Clicked;
  } parses[] = {{"True", true, true}, {"TRUE", true, true}, {"false", true, false},
                {"yes", false, false}, {"", false, false},  {"True!", false, false},
                // White space around is ignored, as by every boolean text of the framework.
                {" True", true, true}, {"\tfalse\r\n", true, false}};
  for (const auto& p : parses) {
    // Starts null for each row, so a failed parse passes only if TryParse itself sets the value to
    // Empty. For "yes" it returns false and v must still be ButtonValue::Empty().
    std::shared_ptr<ButtonValue> v;
    EXPECT_EQ(ButtonValue::TryParse(p.Text, v), p.Parsed) << p.Text;
    EXPECT_EQ(v, p.Clicked ? ButtonValue::Clicked() : ButtonValue::Empty()) << p.Text;
  }
}

TEST_F(FrameworkFamily, ByteArrayOnlyTheWrittenBytesCount) {
  auto a = std::make_shared<ByteArray>(256);
  a->WriteRawBytes(std::vector<std::uint8_t>{1, 2, 3});
  BinaryDataWriter w;
  VessaFormatter::ByteArrayTypeInfo->Writer(&w, Boxed(a));
  // A four-byte little-endian count, 3, then the three bytes; the 256 given to the constructor
  // leaves no trace in the output.
  EXPECT_EQ(w.ToBytes(), (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 2, 3}));

  auto b = std::make_shared<ByteArray>(8);
  b->WriteRawBytes(std::vector<std::uint8_t>{9, 9, 9, 9, 9});
  b->SetOffset(0);
  b->WriteRawBytes(std::vector<std::uint8_t>{1, 2, 3});  // 9s stay beyond the write position
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  // This replaces the first leftover 9 and moves the write position to 4, so b now counts 1, 2, 3,
  // 4 against a's 1, 2, 3.
  b->WriteByte(4);
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(a), Boxed(b)));

  auto clone = ObjectType::Clone<ByteArray>(a);
  EXPECT_NE(clone, a);
  // The clone takes over the write position too, so its three bytes count as written.
  EXPECT_EQ(clone->Offset(), 3);
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(a), Boxed(clone)));

  // Type-tagged, the bytes sit on the tagged node itself, which only the
  // binary encoding can hold beside a tag.
  auto back = Encodings()[0].RoundTrip(Boxed(a)).GetRef<ByteArray>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(a), Boxed(back)));
  // A freshly read array has all three bytes still to be read.
  EXPECT_EQ(back->RestFromReader(), 3);
}

// Each call builds new objects, so two results compare equal only if equality goes by content.
// Descriptor(2) has the fields F0 and F1.
std::shared_ptr<TypeInfoDescriptor> Descriptor(int fields) {
  auto d = std::make_shared<TypeInfoDescriptor>();
  d->Kind = "Record";
  d->Description = "a type";
  d->Icon = "icon";
  d->Category = "cat";
  d->Side = "client";
  d->IsValueType = true;
  for (int i = 0; i < fields; ++i) {
    auto f = std::make_shared<FieldDescriptor>();
    f->Name = "F" + std::to_string(i);
    f->Description = "";
    f->Type = "int";
    d->Fields.push_back(f);
  }
  return d;
}

TEST(TypeInfoDescriptorTest, FieldsCountInEqualityAndClone) {
  EXPECT_TRUE(Descriptor(0)->Fields.empty());
  // Tried in both orders, because a comparison that walks only one side's fields would accept the
  // shorter list as equal to the longer.
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(Descriptor(2)), Boxed(Descriptor(1))));
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(Descriptor(1)), Boxed(Descriptor(2))));
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(Descriptor(2)), Boxed(Descriptor(2))));

  auto target = Descriptor(3);
  auto source = Descriptor(1);
  // Cloning into an existing target returns that same object and replaces its fields: the three it
  // had give way to the source's one, neither appended to nor left over.
  auto result = ObjectType::Clone<TypeInfoDescriptor>(source, target);
  EXPECT_EQ(result, target);
  ASSERT_EQ(target->Fields.size(), 1u);
  // The field descriptors are copied as well; sharing them would let a change to the clone reach
  // the source.
  EXPECT_NE(target->Fields[0], source->Fields[0]);
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(source), Boxed(target)));

  for (const auto& e : Encodings())
    EXPECT_TRUE(ObjectType::ObjectEquals(e.RoundTrip(Boxed(Descriptor(2))), Boxed(Descriptor(2)))) << e.Name;
}

// Adds nothing of its own, so calling CreateObject on it shows what ObjectPrototype does by
// default, which is to return null.
class Maker final : public ObjectPrototype {
public:
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(Maker, "Fixture.Maker", &ObjectPrototype::StaticType())

TEST_F(FrameworkFamily, ObjectPrototypeHandsValuesToTheRegistry) {
  EXPECT_TRUE(Maker().CreateObject().IsNull());
  // A prototype field carries the concrete value type-tagged; an unknown tag
  // or a value of another kind reads as null.
  auto r = JsonDataReader::Create(R"({"@type":"Vessa.ErrorResult"})");
  // The tag names a registered type, so the null comes from the value not being a prototype, not
  // from a failed lookup.
  EXPECT_TRUE(VessaFormatter::ObjectPrototypeTypeInfo->Reader(r.get()).IsNull());
}

}  // namespace
}  // namespace Vessa
