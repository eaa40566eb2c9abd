"""What the scripts that write placeholder art share: a clip's catalogue entry and the writing of a
catalogue file (see assets/art/README.md)."""
import json


def clip_entry(lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    entry = {"kind": "clip", "look": lk, "frames": frames}
    if labels:
        entry["labels"] = labels
    if actions:
        entry["actions"] = {str(k): v for k, v in sorted(actions.items())}
    if children:
        entry["children"] = children
    if frame_looks:
        entry["frameLooks"] = {str(k): v for k, v in sorted(frame_looks.items())}
    return entry


def write_catalogue(path, symbols):
    with open(path, "w") as f:
        json.dump({"symbols": symbols}, f, indent=1, sort_keys=True)
        f.write("\n")


def look(shape="roundRect", w=100, h=60, fill="#ffffff", caption=None, size=22, color="#402810", line="#603010",
         anchor=None, alpha=None):
    """A placeholder look; a caption only when given, no outline when line is None."""
    out = {"shape": shape, "width": w, "height": h, "fill": fill}
    if line:
        out["line"] = line
    if caption is not None:
        out.update({"caption": caption, "captionColor": color, "captionSize": size})
    if anchor:
        out["anchor"] = anchor
    if alpha is not None:
        out["alpha"] = alpha
    return out


def child(symbol, name, x=0, y=0, **extra):
    """A named child made from a symbol, with any further placement members (frames, keys, alpha…)."""
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    out.update(extra)
    return out


def text(name, x, y, w, h, size=22, color="#402810", align="center", value=""):
    """A single-line text field child."""
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align, "multiline": False,
                     "value": value}, "name": name, "x": x, "y": y}


# A kind not yet caught stays a mystery: a dark blob rather than a picture that would give it away.
SECRET_SHEEP_LOOK = {"painter": "", "shape": "ellipse", "fill": "#606070", "line": "#3a3a4a", "caption": "?",
                     "captionColor": "#ffffff"}


def sheep_picture_numbers(sheep_info_path):
    """Variety code to the picture number of its first kind in assets/textfile/SheepInfo.csv, the picture
    the farm draws every sheep of that variety with."""
    import csv
    with open(sheep_info_path, encoding="utf-8") as f:
        rows = list(csv.reader(f))[2:]
    numbers = {}
    for row in rows:
        if len(row) > 5:
            numbers.setdefault(row[5], int(row[3]))
    return numbers


def sheep_picture_looks(width, labels, numbers):
    """The look and frame looks of a clip with one frame per label (a variety, or "secret"), each variety
    drawn standing by the sheep painter exactly as the farm and the picture book draw it; the height keeps
    the farm picture's proportions."""
    height = round(width * 52 / 60)

    def frame_look(label):
        if label == "secret":
            return dict(SECRET_SHEEP_LOOK, captionSize=max(12, height // 3))
        return {"painterArgs": "%d,RIGHT_STAY" % numbers[label]}

    base = {"width": width, "height": height, "painter": "sheep",
            "painterArgs": "%d,RIGHT_STAY" % numbers[labels[0]]}
    return base, {i + 1: frame_look(label) for i, label in enumerate(labels)}
