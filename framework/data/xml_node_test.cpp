/*
 * Loads short XML texts through the reader, builds documents through the writer, and checks what
 * each gives back. Round trips join the two: text from a writer is loaded by a reader, turned into
 * a RawNode tree and compared by Equals with an expected tree. Failing loads are tried with
 * `safe`, which must give a reader that does not exist, and without it, which must throw. The file
 * tests use fixed names in the temporary directory and remove them at the end, so two runs at once
 * on one machine would share those files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/data/raw_node.h"
#include "framework/data/xml_node_reader.h"
#include "framework/data/xml_node_writer.h"

namespace Vessa::NodeQuery {
namespace {

// Keeps the order the reader gives. A null name becomes "<null>", so it shows up in a failed
// comparison instead of being lost.
std::vector<std::string> Names(const INodeReader& r) {
  std::vector<std::string> out;
  for (const auto& n : r.NodeNames()) out.push_back(n.value_or("<null>"));
  return out;
}

// Text and elements are mixed so that the two ways of counting differ: ChildCount, Nodes and
// NodeNames see three elements, while Node(index) counts four positions.
TEST(XmlNodeReaderTest, ElementsTextAndChildren) {
  auto a = XmlNodeReader::FromXml("<a>hi<b/><b x='1'/><c/></a>", false);
  EXPECT_TRUE(a->Exist());
  EXPECT_EQ(a->NodeName(), "a");
  EXPECT_EQ(a->NodeValue(), "hi");
  EXPECT_EQ(a->ChildCount(), 3);
  EXPECT_EQ(a->Nodes("b").Count(), 2);
  // Only the second b has x, so this also pins that Nodes(name) keeps document order.
  EXPECT_EQ(a->Nodes("b").ToList()[1]->GetAttribute("x"), "1");
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"b", "b", "c"}));
  EXPECT_EQ(a->Nodes().Count(), 3);
  EXPECT_EQ(a->Node(1)->NodeName(), "b");   // position 0 is the text
  // A position that holds something other than an element gives a reader that does not exist, not
  // a null pointer, so calls on it still work.
  EXPECT_FALSE(a->Node(0)->Exist());
  // The text is written anew from the tree, not cut from the source: the single quotes around 1
  // come back as double quotes.
  EXPECT_EQ(a->ToString(), "<a>hi<b/><b x=\"1\"/><c/></a>");
}

TEST(XmlNodeReaderTest, CommentsAndInstructionsKeepTheirPlaces) {
  // Positions are comment 0, b 1, instruction 2, c 3. Index 4 is therefore one past the end and -1
  // one before the start, and both must give a reader that does not exist.
  auto a = XmlNodeReader::FromXml("<a><!-- note --><b/><?pi data?><c/></a>", false);
  EXPECT_EQ(a->ChildCount(), 2);
  EXPECT_FALSE(a->Node(0)->Exist());
  EXPECT_EQ(a->Node(1)->NodeName(), "b");
  EXPECT_FALSE(a->Node(2)->Exist());
  EXPECT_EQ(a->Node(3)->NodeName(), "c");
  EXPECT_FALSE(a->Node(4)->Exist());
  EXPECT_FALSE(a->Node(-1)->Exist());
  EXPECT_EQ(a->NodeValue(), std::nullopt);
}

TEST(XmlNodeReaderTest, NodeValueOnlyFromALeadingTextNode) {
  struct Case {
    const char* xml;
    NullableString value;
  };
  // The first child alone decides. An element, a CDATA section or a comment in that place gives
  // null, even where text follows, as in the third and sixth rows.
  const std::vector<Case> cases = {
      {"<a>text</a>", "text"},
      {"<a>&lt;x&gt; &amp; &#65;</a>", "<x> & A"},
      {"<a><b/>after</a>", std::nullopt},
      {"<a/>", std::nullopt},
      {"<a><![CDATA[raw]]></a>", std::nullopt},
      {"<a><!--c-->text</a>", std::nullopt},
      {"<a>  <b/></a>", std::nullopt},  // white space between elements is not kept
  };
  for (const auto& c : cases) EXPECT_EQ(XmlNodeReader::FromXml(c.xml, false)->NodeValue(), c.value) << c.xml;
}

TEST(XmlNodeReaderTest, AttributeForms) {
  // Covers a prefix, both kinds of namespace declaration, both quote styles, an escape, a raw tab
  // and an empty value. The tab in ws reads back as a space, because XML normalises white space in
  // attribute values.
  auto a = XmlNodeReader::FromXml(
      "<p:a xmlns:p='urn:p' xmlns='urn:d' p:k=\"v1\" plain='v&quot;2' ws='a\tb' empty=''><p:b/></p:a>", false);
  EXPECT_EQ(a->NodeName(), "p:a");
  std::vector<std::string> attributes;
  // Both fields are dereferenced, so an attribute must have a name and a value even for empty='',
  // whose value is an empty string and not null.
  for (const auto& attr : a->Attributes()) attributes.push_back(*attr.Name + "=" + *attr.Value);
  EXPECT_EQ(attributes, (std::vector<std::string>{"xmlns:p=urn:p", "xmlns=urn:d", "p:k=v1", "plain=v\"2",
                                                  "ws=a b", "empty="}));
  EXPECT_EQ(a->GetAttribute("p:k"), "v1");
  // Lookup goes by the whole qualified name: p:k is not found as k, just as p:b is not found as b
  // below.
  EXPECT_EQ(a->GetAttribute("k"), std::nullopt);
  EXPECT_EQ(a->GetAttribute("missing"), std::nullopt);
  EXPECT_EQ(a->GetAttribute(NullableString()), std::nullopt);
  EXPECT_EQ(a->Node("p:b")->NodeName(), "p:b");
  auto missing = a->Node("b");
  EXPECT_FALSE(missing->Exist());
  // A missing node has an empty value, whereas an existing element without leading text has a null
  // one. Callers can tell the two apart.
  EXPECT_EQ(missing->NodeValue(), "");
}

TEST(XmlNodeReaderTest, LoadFailures) {
  // Four ways to fail: crossed tags, text without an element, a tag cut off, and a comment with no
  // root element. The loop asks only for the common base Exception; the crossed tags are pinned to
  // FormatException after it.
  for (const char* bad : {"<a><b></a>", "not xml", "<a", "<!-- only a comment -->"}) {
    EXPECT_FALSE(XmlNodeReader::FromXml(bad, true)->Exist()) << bad;
    EXPECT_THROW(XmlNodeReader::FromXml(bad, false), Exception) << bad;
  }
  EXPECT_THROW(XmlNodeReader::FromXml("<a><b></a>", false), FormatException);
  EXPECT_FALSE(XmlNodeReader::FromXml(std::string(), true)->Exist());
  EXPECT_FALSE(XmlNodeReader::FromXml(std::nullopt, true)->Exist());
  // EXPECT_THROW cannot look into the exception, so the parameter name is checked in a catch
  // block, and ADD_FAILURE reports the case where nothing is thrown.
  try {
    XmlNodeReader::FromXml(std::string(), false);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "xml");
  }
  EXPECT_FALSE(XmlNodeReader::FromFile("/nonexistent/dir/file.xml", true)->Exist());
  EXPECT_THROW(XmlNodeReader::FromFile("/nonexistent/dir/file.xml", false), IOException);
  // A folder opens as a file and fails on its first read.
  const auto folder = std::filesystem::temp_directory_path();
  EXPECT_FALSE(XmlNodeReader::FromFile(folder.string(), true)->Exist());
  EXPECT_THROW(XmlNodeReader::FromFile(folder.string(), false), IOException);
  // The root is still the current element, so the writer's own state check passes and the
  // exception comes from the path.
  XmlNodeWriter writer("r", false);
  EXPECT_THROW(writer.SaveToFile("/nonexistent/dir/out.xml"), IOException);
  EXPECT_THROW(XmlNodeReader(pugi::xml_node(), nullptr), ArgumentNullException);
}

TEST(XmlNodeReaderTest, DeeplyNestedDocumentsReadWithoutADeepStack) {
  // Regression: the check for references to U+0000 walked the elements by
  // recursion, and 300,000 nested elements overflowed the stack (also with
  // `safe` on).
  constexpr int kDepth = 300000;
  std::string deep;
  for (int i = 0; i < kDepth; ++i) deep += "<e>";
  // The reference sits in the innermost element, so a check that stopped short of the full depth
  // would let the document load.
  deep += "x&#0;";
  for (int i = 0; i < kDepth; ++i) deep += "</e>";
  EXPECT_FALSE(XmlNodeReader::FromXml(deep, true)->Exist());
  EXPECT_THROW(XmlNodeReader::FromXml(deep, false), FormatException);
  std::string fine = deep;
  // Replaces the four characters of the reference with one to U+0030, the digit 0. The nesting is
  // unchanged, so only the reference can explain why this document loads and the other does not.
  fine.replace(fine.find("&#0;"), 4, "&#48;");
  auto reader = XmlNodeReader::FromXml(fine, false);
  ASSERT_TRUE(reader->Exist());
  EXPECT_EQ(reader->Node(0)->Node(0)->NodeName(), "e");
  // A reference deep inside a comment or CDATA is no reference.
  fine.replace(fine.find("&#48;"), 5, "<![CDATA[&#0;]]>");
  EXPECT_TRUE(XmlNodeReader::FromXml(fine, false)->Exist());
}

TEST(XmlNodeReaderTest, AReferenceToUPlus0000IsRefusedAsMalformed) {
  // The parser would decode it into the end of the text and drop the rest.
  for (const char* bad : {"<a>&#00;y</a>", "<a>x&#x0;</a>", "<a><b v='1&#X000;2'/></a>", "<a>&#0;</a>"}) {
    // The texts vary the form of the reference (decimal, hexadecimal, extra zeros, upper-case X)
    // and its place (text, attribute value). Streams are tried too, since they must apply the same
    // check.
    EXPECT_FALSE(XmlNodeReader::FromXml(bad, true)->Exist()) << bad;
    EXPECT_THROW(XmlNodeReader::FromXml(bad, false), FormatException) << bad;
    std::istringstream stream(bad);
    EXPECT_THROW(XmlNodeReader::FromStream(stream, false), FormatException) << bad;
  }
  // Where nothing is decoded the text stands unchanged; other references
  // are decoded.
  EXPECT_TRUE(XmlNodeReader::FromXml("<a><![CDATA[&#0;]]></a>", false)->Exist());
  EXPECT_TRUE(XmlNodeReader::FromXml("<a><!-- &#0; --><b/></a>", false)->Node("b")->Exist());
  // Decimal 48 and hexadecimal 30 are the same character, the digit 0, hence x0y0.
  EXPECT_EQ(XmlNodeReader::FromXml("<a>x&#48;y&#x30;</a>", false)->NodeValue(), "x0y0");
  std::istringstream good("<a>x&#48;</a>");
  EXPECT_EQ(XmlNodeReader::FromStream(good, false)->NodeValue(), "x0");
}

TEST(XmlNodeReaderTest, ExternalEntitiesAreNeverFetched) {
  // Either outcome passes: the document may be refused, or it may load, but then the value must
  // not hold the word "root", which that system file normally contains.
  auto a = XmlNodeReader::FromXml(
      "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", true);
  if (a->Exist()) {
    EXPECT_EQ(a->NodeValue().value_or("").find("root"), std::string::npos);
  }
}

TEST(XmlNodeReaderTest, ReadersOutliveTheirLoad) {
  std::shared_ptr<INodeReader> child;
  {
    auto root = XmlNodeReader::FromXml("<a><b v='1'/></a>", false);
    // The root reader is gone when the block ends, so the child alone must keep the document alive
    // for the read that follows.
    child = root->Node("b");
  }
  EXPECT_EQ(child->GetAttribute("v"), "1");
  int n = 0;
  // The reader is a temporary that, before C++23, is destroyed before the loop body runs. The
  // sequence must therefore hold the document itself.
  for (const auto& b : XmlNodeReader::FromXml("<a><b/><b/></a>", false)->Nodes("b")) n += b->Exist() ? 1 : 0;
  EXPECT_EQ(n, 2);
}

TEST(XmlNodeReaderTest, FromStreamAndFile) {
  std::istringstream in("<r><x/></r>");
  EXPECT_EQ(XmlNodeReader::FromStream(in, false)->ChildCount(), 1);
  const auto path = std::filesystem::temp_directory_path() / "xml_node_test_read.xml";
  {
    // The block closes the stream, which flushes the text to disk before the file is read.
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<r a=\"1\"><x/></r>\n";
  }
  auto r = XmlNodeReader::FromFile(path.string(), false);
  EXPECT_EQ(r->GetAttribute("a"), "1");
  std::filesystem::remove(path);
}

TEST(XmlNodeReaderTest, ReadsIntoARawNodeTree) {
  // The comment has no counterpart in the expected tree, so Equals also shows that the copy leaves
  // it out.
  auto xml = XmlNodeReader::FromXml("<a k='v'>t<b><c>deep</c></b><!--x--><b/></a>", false);
  auto node = RawNode::FromReader(xml);
  auto expected = std::make_shared<RawNode>("a", "t");
  expected->SetAttribute("k", "v");
  expected->AddNode("b")->AddNode(std::make_shared<RawNode>("c", "deep"));
  expected->AddNode("b");
  // Read copies only what the reader shows: a child without children gets
  // no child list, as a new node has none.
  EXPECT_TRUE(node->Equals(expected));
}

TEST(XmlNodeWriterTest, WritesElementsAttributesAndDeclaration) {
  XmlNodeWriter writer("root", true);
  // x is the current element while the action runs, so both calls act on x and not on the root.
  writer.AddElement("x", [](INodeWriter& w) {
    w.SetValue("1");
    w.SetAttribute("k", Boxed(std::int32_t{2}));
  });
  EXPECT_EQ(writer.ToString(), "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><x k=\"2\">1</x></root>");
  XmlNodeWriter plain("root", false);
  EXPECT_EQ(plain.ToString(), "<root/>");
}

TEST(XmlNodeWriterTest, ValuesAndAttributes) {
  XmlNodeWriter writer("r", false);
  // An empty box writes the attribute with an empty value instead of leaving it out. The second
  // write to b replaces the first, so two attributes remain.
  writer.SetAttribute("n", Boxed());
  writer.SetAttribute("b", Boxed(false));
  writer.SetAttribute("b", Boxed(true));
  EXPECT_EQ(writer.AttributeCount(), 2);
  writer.AddElement("c", "text");
  writer.AddElement("d", nullptr);
  EXPECT_EQ(writer.ChildNodeCount(), 2);
  EXPECT_EQ(writer.InnerText(), "text");
  EXPECT_FALSE(writer.IsEmptyElement());
  writer.SetValue("<&>");  // drops the child elements
  // The one child is the new text node that took the place of c and d. The attributes are
  // untouched.
  EXPECT_EQ(writer.ChildNodeCount(), 1);
  EXPECT_EQ(writer.ToString(), "<r n=\"\" b=\"True\">&lt;&amp;&gt;</r>");
  XmlNodeWriter empty("e", false);
  EXPECT_TRUE(empty.IsEmptyElement());
}

TEST(XmlNodeWriterTest, NamesAreChecked) {
  XmlNodeWriter writer("r", false);
  // The names cover null, empty, a leading digit, a space, brackets and a markup character.
  for (const NullableString& bad : {NullableString(), NullableString(""), NullableString("1a"),
                                    NullableString("a b"), NullableString("[0]"), NullableString("a<")}) {
    EXPECT_THROW(writer.BeginElement(bad), ArgumentException);
    EXPECT_THROW(writer.AddElement(bad, NullableString("t")), ArgumentException);
    EXPECT_THROW(writer.SetAttribute(bad, Boxed(1)), ArgumentException);
  }
  EXPECT_THROW(XmlNodeWriter("", false), ArgumentException);
  writer.BeginElement("p:q");
  writer.EndElement("p:q");
  // The bytes are UTF-8 for a name with accented letters, which XML allows; a check limited to
  // ASCII would refuse it.
  writer.AddElement("\xC3\xA9l\xC3\xA9ment", "x");
  // Only the two accepted names count, so the refused ones left nothing in the tree.
  EXPECT_EQ(writer.ChildNodeCount(), 2);
}

TEST(XmlNodeWriterTest, BeginEndAndSave) {
  XmlNodeWriter writer("root", false);
  const auto path = std::filesystem::temp_directory_path() / "xml_node_test_write.xml";
  writer.BeginElement("x");
  try {
    writer.SaveToFile(path.string());
    ADD_FAILURE();
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Document not end");
  }
  // A wrong name must throw without moving the current element; the next two lines depend on x
  // still being open.
  EXPECT_THROW(writer.EndElement("y"), InvalidOperationException);
  writer.SetAttribute("still", Boxed("x"));  // x is still current
  writer.EndElement("x");
  writer.SaveToFile(path.string());
  EXPECT_EQ(XmlNodeReader::FromFile(path.string(), false)->Node("x")->GetAttribute("still"), "x");
  std::filesystem::remove(path);

  // Ending the root leaves no current element, so saving and adding both fail from here on.
  // ToString does not need one and still works.
  writer.EndElement("root");
  std::ostringstream out;
  EXPECT_THROW(writer.SaveToStream(out), InvalidOperationException);
  EXPECT_THROW(writer.BeginElement("late"), InvalidOperationException);
  EXPECT_EQ(writer.ToString(), "<root><x still=\"x\"/></root>");
}

TEST(XmlNodeWriterTest, RevertElement) {
  XmlNodeWriter writer("root", false);
  writer.AddElement("keep", "k");
  writer.BeginElement("x");
  writer.AddElement("inside", "i");
  // Removes x together with the element inside it and makes the root current again, which is why
  // the save at the end is allowed.
  writer.RevertElement();
  EXPECT_EQ(writer.ToString(), "<root><keep>k</keep></root>");
  writer.RevertElement();  // on the root: nothing
  EXPECT_EQ(writer.ToString(), "<root><keep>k</keep></root>");
  std::ostringstream out;
  writer.SaveToStream(out);
  EXPECT_EQ(out.str(), "<root><keep>k</keep></root>");
}

TEST(XmlNodeWriterTest, AddElementClosesWhateverTheActionDoes) {
  XmlNodeWriter writer("root", false);
  EXPECT_THROW(writer.AddElement("x", [](INodeWriter&) { throw std::runtime_error("boom"); }), std::runtime_error);
  // The attribute lands on the root, which proves that x was closed although its action threw.
  writer.SetAttribute("on", Boxed("root"));
  EXPECT_EQ(writer.ToString(), "<root on=\"root\"><x/></root>");
  // An action that leaves another element open: closing x fails instead.
  EXPECT_THROW(writer.AddElement("y", [&](INodeWriter&) { writer.BeginElement("z"); }), InvalidOperationException);
  // The failed close left z current, so z and then y can still be ended by hand.
  writer.EndElement("z");
  writer.EndElement("y");
  // The element is begun before the action is checked, so an empty w stays in the result below.
  EXPECT_THROW(writer.AddElement("w", INodeWriter::Action()), ArgumentNullException);
  EXPECT_EQ(writer.ToString(), "<root on=\"root\"><x/><y><z/></y><w/></root>");
}

TEST(XmlNodeWriterTest, ReadsBackWhatItWrote) {
  XmlNodeWriter writer("root", true);
  writer.AddElement("a", [](INodeWriter& w) {
    w.SetValue("t\n]]>");
    w.SetAttribute("k", Boxed("v & \"q\" <\r\n\t>"));
    // Empty text is written as a start and an end tag with nothing between, which reads back
    // without a text node. The expected b is therefore built without a value.
    w.AddElement("b", [](INodeWriter& b) { b.SetValue(""); });
  });
  auto back = RawNode::FromReader(XmlNodeReader::FromXml(writer.ToString(), false));
  auto expected = std::make_shared<RawNode>("root");
  expected->AddNode(std::make_shared<RawNode>("a", "t\n]]>"));
  expected->Item(0)->SetAttribute("k", "v & \"q\" <\r\n\t>");
  expected->Item(0)->AddNode(std::make_shared<RawNode>("b"));
  EXPECT_TRUE(back->Equals(expected)) << writer.ToString();

  // Line ends in text are normalised by XML itself: a carriage return reads
  // back as a line feed (attributes keep theirs, escaped).
  XmlNodeWriter lines("r", false);
  // Covers both forms: the carriage return and line feed pair becomes one line feed, and the lone
  // carriage return another.
  lines.SetValue("a\r\nb\rc");
  EXPECT_EQ(XmlNodeReader::FromXml(lines.ToString(), false)->NodeValue(), "a\nb\nc");
}

TEST(XmlNodeWriterTest, WriteToRefusesATreeDeeperThanItsLimit) {
  // Regression: copying a tree of 50,000 levels into a writer overflowed the
  // stack; past the stated depth it is now a clear error.
  const auto depthOf = [](int levels) {
    // `levels` counts the root too, so one level is a single element.
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<e>";
    for (int i = 0; i < levels; ++i) xml += "</e>";
    return XmlNodeReader::FromXml(xml, false);
  };
  {
    XmlNodeWriter writer("e", false);
    // A tree of exactly the limit must pass. The loop below tries one level more, and 50,000, to
    // pin the edge.
    NodeReaderExtensions::WriteTo(*depthOf(NodeReaderExtensions::kMaxWriteDepth), writer, -1);
    // Compared as trees because the texts can differ: an element without content may be written as
    // a tag pair instead of one closed tag.
    EXPECT_EQ(RawNode::FromReader(XmlNodeReader::FromXml(writer.ToString(), false))->Equals(
                  RawNode::FromReader(depthOf(NodeReaderExtensions::kMaxWriteDepth))),
              true);
  }
  for (const int levels : {NodeReaderExtensions::kMaxWriteDepth + 1, 50000}) {
    XmlNodeWriter writer("e", false);
    EXPECT_THROW(NodeReaderExtensions::WriteTo(*depthOf(levels), writer, -1), DataException) << levels;
    // A depth the caller limits to the allowed one is copied that far.
    XmlNodeWriter limited("e", false);
    EXPECT_NO_THROW(NodeReaderExtensions::WriteTo(*depthOf(levels), limited, NodeReaderExtensions::kMaxWriteDepth));
  }
}

TEST(XmlNodeWriterTest, WriteToFromXmlReader) {
  // "tail" is not leading text, so no reader reports it as a value, and the copy drops it along
  // with the comment and the instruction.
  auto source = XmlNodeReader::FromXml("<r a='1'>lead<x k='v'>t<y/></x><!-- gone --><?pi gone?>tail<z/></r>", false);
  XmlNodeWriter writer("r", false);
  // The source root's content goes into the writer's current element; no second r is added beneath
  // it.
  NodeReaderExtensions::WriteTo(*source, writer, -1);
  EXPECT_EQ(writer.ToString(), "<r a=\"1\">lead<x k=\"v\">t<y></y></x><z></z></r>");
  auto back = RawNode::FromReader(XmlNodeReader::FromXml(writer.ToString(), false));
  auto expected = RawNode::FromReader(source);
  EXPECT_TRUE(back->Equals(expected));
}

}  // namespace
}  // namespace Vessa::NodeQuery
