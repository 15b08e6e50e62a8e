// The stored form of every entity record of the exchange file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The seven integers at the head of every entity: the six running attributes as they stood
// when the record was read, then the one-shot z-flags.
struct EntityAttributes {
  std::int32_t EntityFlags;
  std::int32_t Group;
  std::int32_t Layer;
  std::int32_t Color;
  std::int32_t LineType;
  std::int32_t LineWidth;
  std::int32_t ZFlags;
};

enum EntityKind : std::int32_t {
  kLineKind = 1,
  kCircleKind = 2,
  kCircleExKind = 3,
  kTextKind = 4,
  kPtKind = 5,
  kPtExKind = 6,
  kMsgTextKind = 7,
  kBlockKind = 8,
  kSolid2Kind = 9,
  kSolid3Kind = 10,
  kSolid4Kind = 11,
  kSolidScKind = 12,
  kSolidSeKind = 13,
  kSolidSoKind = 14,
  kSolidSgKind = 15,
};

// One entry of EntityOrder: the kind and the 0-based position in that kind's table.
struct EntityRef {
  std::int32_t Kind;
  std::int32_t Index;
};

struct LineRec {
  EntityAttributes Attr;
  std::int32_t Curve;
  double X1, Y1, X2, Y2;
};

// A text of at most 255 bytes kept inside its record; longer texts are cut at byte 255.
struct ShortText {
  std::uint8_t Length;
  char Bytes[255];

  void Assign(std::string_view text) {
    Length = static_cast<std::uint8_t>(text.size() < sizeof Bytes ? text.size() : sizeof Bytes);
    for (std::uint8_t i = 0; i < Length; ++i) Bytes[i] = text[i];
  }
  std::string_view View() const { return std::string_view(Bytes, Length); }
};

struct CircleRec {
  EntityAttributes Attr;
  double Values[3];
};

struct CircleExRec {
  EntityAttributes Attr;
  double Values[7];
};

struct TextRec {
  EntityAttributes Attr;  // Color holds the text colour
  std::int32_t TextKind;  // 0-9 from the keyword "ch" ... "c2"
  std::int32_t Mode;
  std::int32_t TextType;
  double Width, Height, Spacing;
  double Values[4];
  ShortText FontName;
  ShortText Text;
};

struct PtRec {
  EntityAttributes Attr;  // Color holds the point colour
  double X, Y;
};

struct PtExRec {
  EntityAttributes Attr;  // Color holds the point colour
  double X, Y;
  double Values[2];
  std::int32_t IntValue;
};

// A line held after "msg" together with the "cs" text that followed it.
struct MsgTextRec {
  EntityAttributes Attr;
  LineRec Line;
  TextRec TextPart;
};

struct TJwwEntBlk {
  EntityAttributes Attr;
  double X, Y;
  std::string BlockName;  // of any length
};

struct Solid2Rec {
  EntityAttributes Attr;
  std::int32_t Rgb;
  double X1, Y1, X2, Y2;
};

struct Solid3Rec {
  EntityAttributes Attr;
  std::int32_t Rgb;
  double X1, Y1, X2, Y2, X3, Y3;
};

struct Solid4Rec {
  EntityAttributes Attr;
  std::int32_t Rgb;
  double X1, Y1, X2, Y2, X3, Y3, X4, Y4;
};

// "sc" and "se" solids.
struct SolidScRec {
  EntityAttributes Attr;
  std::int32_t Rgb;
  double Values[7];
  std::int32_t IntValue;
};

// "so" and "sg" solids.
struct SolidSoRec {
  EntityAttributes Attr;
  std::int32_t Rgb;
  double Values[8];
};
